# tvx_add_library(<name> [WIDGETS]) collects the sources of the calling folder.
function(tvx_add_library name)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER _src INCLUDE REGEX "\\.(cpp|h|qrc)$")
  if(NOT _src MATCHES "\\.cpp")
    # A layer whose first sources have not landed yet still links.
    set(_empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${_empty} "")
    list(APPEND _src ${_empty})
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# tvx_add_ctest(<name> COMMAND ... [POSTGRES] [SERVER_ALONE] [FIXED_NAMES] [ENVIRONMENT ...]):
# a test run offscreen on SQLite; POSTGRES runs it again against the cluster named by the PG*
# variables (pg_virtualenv sets them), as <name>_pg. PostgreSQL runs overlap, since every
# scratch catalog has a name of its own; SERVER_ALONE runs compare the cluster's list of
# databases and so run while nothing else does, FIXED_NAMES runs use the registry's or the
# default book's fixed name and so never overlap one another.
function(tvx_add_ctest name)
  cmake_parse_arguments(T "POSTGRES;SERVER_ALONE;FIXED_NAMES" "" "COMMAND;ENVIRONMENT" ${ARGN})
  set(_env QT_QPA_PLATFORM=offscreen ${T_ENVIRONMENT})
  add_test(NAME ${name} COMMAND ${T_COMMAND})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env};TOVEX_TEST_SERVER=sqlite" TIMEOUT 600)
  if(T_POSTGRES)
    add_test(NAME ${name}_pg COMMAND ${T_COMMAND})
    set_tests_properties(${name}_pg PROPERTIES
        ENVIRONMENT "${_env};TOVEX_TEST_SERVER=postgres" TIMEOUT 600 LABELS postgres)
    if(T_SERVER_ALONE)
      set_tests_properties(${name}_pg PROPERTIES RUN_SERIAL TRUE)
    endif()
    if(T_FIXED_NAMES)
      set_tests_properties(${name}_pg PROPERTIES RESOURCE_LOCK postgres_fixed_names)
    endif()
  endif()
endfunction()

# tvx_add_test_program(<name> SOURCES ... LIBS ... [QTEST]): a GoogleTest program, or a Qt Test
# one whose main() comes from QTEST_MAIN.
function(tvx_add_test_program name)
  cmake_parse_arguments(T "QTEST" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_QTEST)
    target_link_libraries(${name} PRIVATE ${T_LIBS} tvx_test_modal Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Qt6::Test)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
endfunction()

# app_add_test(<name> SOURCES ... LIBS ... [POSTGRES] [SERVER_ALONE] [FIXED_NAMES]): a GoogleTest
# program of its own, run as tvx_add_ctest says; app_add_qtest the same for a Qt Test program.
function(app_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  tvx_add_test_program(${name} SOURCES ${T_SOURCES} LIBS ${T_LIBS})
  tvx_add_ctest(${name} COMMAND ${name} ${T_UNPARSED_ARGUMENTS})
endfunction()

function(app_add_qtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  tvx_add_test_program(${name} QTEST SOURCES ${T_SOURCES} LIBS ${T_LIBS})
  tvx_add_ctest(${name} COMMAND ${name} ${T_UNPARSED_ARGUMENTS})
endfunction()

# tvx_add_test_folder(LIBS ... [SERVER_ALONE files...] [FIXED_NAMES files...]): every test file
# of the calling folder becomes a program.
#   <name>-test.cpp    GoogleTest, runs once (no database or SQLite only)
#   <name>-dbtest.cpp  GoogleTest, runs on SQLite and again on PostgreSQL
#   tst_<name>.cpp     Qt Test (windows, offscreen); tst_<name>_db.cpp also on PostgreSQL
# Files named in SERVER_ALONE or FIXED_NAMES run as tvx_add_ctest says.
function(tvx_add_test_folder)
  cmake_parse_arguments(T "" "" "LIBS;SERVER_ALONE;FIXED_NAMES" ${ARGN})
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" _prefix "${_rel}")
  set(_libs ${T_LIBS} tvx_test_support)
  file(GLOB _plain CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*-test.cpp)
  file(GLOB _db CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*-dbtest.cpp)
  file(GLOB _qt CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(f ${_plain} ${_db} ${_qt})
    get_filename_component(_file ${f} NAME)
    get_filename_component(n ${f} NAME_WE)
    set(_flags)
    if(NOT f IN_LIST _plain)
      if(NOT n MATCHES "^tst_" OR n MATCHES "_db$")
        list(APPEND _flags POSTGRES)
      endif()
    endif()
    if(_file IN_LIST T_SERVER_ALONE)
      list(APPEND _flags SERVER_ALONE)
    endif()
    if(_file IN_LIST T_FIXED_NAMES)
      list(APPEND _flags FIXED_NAMES)
    endif()
    if(n MATCHES "^tst_")
      app_add_qtest(${_prefix}_${n} ${_flags} SOURCES ${f} LIBS ${_libs})
    else()
      app_add_test(${_prefix}_${n} ${_flags} SOURCES ${f} LIBS ${_libs})
    endif()
  endforeach()
endfunction()
