# tvx_check_window_free(<target>): the build of <target> fails while one of its sources
# includes a widget header (cmake/CheckWindowFree.cmake says which); the check runs again
# whenever a source changes.
function(tvx_check_window_free target)
  get_target_property(_sources ${target} SOURCES)
  list(FILTER _sources INCLUDE REGEX "\\.(cpp|h)$")
  set(_list ${CMAKE_CURRENT_BINARY_DIR}/${target}_window_free.txt)
  set(_stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_window_free.stamp)
  list(JOIN _sources "\n" _lines)
  file(CONFIGURE OUTPUT ${_list} CONTENT "${_lines}\n")
  add_custom_command(OUTPUT ${_stamp}
      COMMAND ${CMAKE_COMMAND} -D TARGET=${target} -D SOURCES_FILE=${_list} -D STAMP=${_stamp}
              -P ${PROJECT_SOURCE_DIR}/cmake/CheckWindowFree.cmake
      DEPENDS ${_sources} ${_list} ${PROJECT_SOURCE_DIR}/cmake/CheckWindowFree.cmake
      COMMENT "Checking that ${target} includes no widget header"
      VERBATIM)
  add_custom_target(${target}_window_free DEPENDS ${_stamp})
  add_dependencies(${target} ${target}_window_free)
endfunction()

# tvx_add_library(<name> [WINDOW_FREE]) collects the sources of the calling folder. A
# WINDOW_FREE library (routines, rules, the platform's engines) may include no widget header.
function(tvx_add_library name)
  cmake_parse_arguments(L "WINDOW_FREE" "" "" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER _src INCLUDE REGEX "\\.(cpp|h|qrc)$")
  # A subfolder with a CMakeLists.txt of its own is a library of its own.
  file(GLOB_RECURSE _own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(_list ${_own_lists})
    get_filename_component(_own_dir ${_list} DIRECTORY)
    foreach(_file ${_src})
      string(FIND "${_file}" "${_own_dir}/" _at)
      if(_at EQUAL 0)
        list(REMOVE_ITEM _src ${_file})
      endif()
    endforeach()
  endforeach()
  if(NOT _src MATCHES "\\.cpp")
    # A layer whose first sources have not landed yet still links.
    set(_empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${_empty} "")
    list(APPEND _src ${_empty})
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(L_WINDOW_FREE)
    tvx_check_window_free(${name})
  endif()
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

# Database test files per shard of a folder's program: the shards run side by side.
set(TVX_TEST_FILES_PER_SHARD 3 CACHE STRING "GoogleTest database test files of a folder per ctest shard")

# tvx_add_gtest_group(<name> FILES ... LIBS ... [POSTGRES]): the files in one program. The tests
# of a database program run as shards (GoogleTest's own sharding), each a ctest test
# <name>_<i>of<n>; the others take a second or two together and run as one.
function(tvx_add_gtest_group name)
  cmake_parse_arguments(T "POSTGRES" "" "FILES;LIBS" ${ARGN})
  if(NOT T_FILES)
    return()
  endif()
  tvx_add_test_program(${name} SOURCES ${T_FILES} LIBS ${T_LIBS})
  list(LENGTH T_FILES _count)
  set(_shards 1)
  set(_pg)
  if(T_POSTGRES)
    set(_pg POSTGRES)
    math(EXPR _shards "(${_count} + ${TVX_TEST_FILES_PER_SHARD} - 1) / ${TVX_TEST_FILES_PER_SHARD}")
  endif()
  if(_shards LESS_EQUAL 1)
    tvx_add_ctest(${name} COMMAND ${name} ${_pg})
    return()
  endif()
  math(EXPR _last "${_shards} - 1")
  foreach(i RANGE ${_last})
    math(EXPR _n "${i} + 1")
    tvx_add_ctest(${name}_${_n}of${_shards} COMMAND ${name} ${_pg}
                  ENVIRONMENT GTEST_TOTAL_SHARDS=${_shards} GTEST_SHARD_INDEX=${i})
  endforeach()
endfunction()

# tvx_add_qtest_group(<name> FILES ... LIBS ...): Qt Test files in one program. Each file's
# QTEST_MAIN registers its class under the file's name (support/QtTestGroup.h comes first), and
# every ctest test runs one class in a process of its own: `<name> tst_<file>`.
function(tvx_add_qtest_group name)
  cmake_parse_arguments(T "" "" "FILES;LIBS" ${ARGN})
  if(NOT T_FILES)
    return()
  endif()
  tvx_add_test_program(${name} QTEST SOURCES ${T_FILES} LIBS ${T_LIBS} tvx_qtest_runner)
  target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/QtTestGroup.h)
  foreach(f ${T_FILES})
    get_filename_component(n ${f} NAME_WE)
    set_property(SOURCE ${f} APPEND PROPERTY COMPILE_DEFINITIONS TVX_QTEST_NAME="${n}")
  endforeach()
endfunction()

# tvx_add_test_folder(LIBS ... [ALONE files...] [SERVER_ALONE files...] [FIXED_NAMES files...]):
# the test programs of the calling folder, found by their names.
#   <name>-test.cpp    GoogleTest, no database or SQLite only: all in one program <folder>_tests
#   <name>-dbtest.cpp  GoogleTest, run on SQLite and again on PostgreSQL: all in <folder>_dbtests
#   tst_<name>.cpp     Qt Test (windows, offscreen): all in <folder>_qtests, each a ctest test
#                      <folder>_tst_<name> of its own; tst_<name>_db.cpp also on PostgreSQL
# A file named in ALONE keeps a program <folder>_<name> of its own: it has its own main() or
# leaves process state (an application object, environment, a server) to the end. GoogleTest
# files named in SERVER_ALONE or FIXED_NAMES are alone too; all run as tvx_add_ctest says.
function(tvx_add_test_folder)
  cmake_parse_arguments(T "" "" "LIBS;ALONE;SERVER_ALONE;FIXED_NAMES" ${ARGN})
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" _prefix "${_rel}")
  set(_libs ${T_LIBS} tvx_test_support)
  file(GLOB _plain CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*-test.cpp)
  file(GLOB _db CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*-dbtest.cpp)
  file(GLOB _qt CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  set(_grouped_plain)
  set(_grouped_db)
  set(_grouped_qt)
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
    if(n MATCHES "^tst_" AND _file IN_LIST T_ALONE)
      app_add_qtest(${_prefix}_${n} ${_flags} SOURCES ${f} LIBS ${_libs})
    elseif(n MATCHES "^tst_")
      list(APPEND _grouped_qt ${f})
      tvx_add_ctest(${_prefix}_${n} COMMAND ${_prefix}_qtests ${n} ${_flags})
    elseif(_flags MATCHES "ALONE|FIXED_NAMES" OR _file IN_LIST T_ALONE)
      app_add_test(${_prefix}_${n} ${_flags} SOURCES ${f} LIBS ${_libs})
    elseif(f IN_LIST _plain)
      list(APPEND _grouped_plain ${f})
    else()
      list(APPEND _grouped_db ${f})
    endif()
  endforeach()
  tvx_add_gtest_group(${_prefix}_tests FILES ${_grouped_plain} LIBS ${_libs})
  tvx_add_gtest_group(${_prefix}_dbtests POSTGRES FILES ${_grouped_db} LIBS ${_libs})
  tvx_add_qtest_group(${_prefix}_qtests FILES ${_grouped_qt} LIBS ${_libs})
endfunction()
