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

# app_add_test(<name> SOURCES ... LIBS ... [POSTGRES]): one test program, run offscreen.
# POSTGRES tests also run against the server named by TOVEX_TEST_PG (the test script sets it).
function(app_add_test name)
  cmake_parse_arguments(T "POSTGRES" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Qt6::Test)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOVEX_TEST_SERVER=sqlite" TIMEOUT 600)
  if(T_POSTGRES)
    add_test(NAME ${name}_pg COMMAND ${name})
    set_tests_properties(${name}_pg PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOVEX_TEST_SERVER=postgres" TIMEOUT 600 LABELS postgres
        # One cluster serves every run: tests that list its databases or use the default
        # book's fixed name must not overlap.
        RESOURCE_LOCK postgres_cluster)
  endif()
endfunction()

# Qt Test programs (windows): tst_<name>.cpp with QTEST_MAIN.
function(app_add_qtest name)
  cmake_parse_arguments(T "POSTGRES" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tvx_test_modal Qt6::Test)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOVEX_TEST_SERVER=sqlite" TIMEOUT 600)
  if(T_POSTGRES)
    add_test(NAME ${name}_pg COMMAND ${name})
    set_tests_properties(${name}_pg PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOVEX_TEST_SERVER=postgres" TIMEOUT 600 LABELS postgres
        # One cluster serves every run: tests that list its databases or use the default
        # book's fixed name must not overlap.
        RESOURCE_LOCK postgres_cluster)
  endif()
endfunction()

# tvx_add_test_folder(LIBS ...): every test file of the calling folder becomes a program.
#   <name>-test.cpp    GoogleTest, runs once (no database or SQLite only)
#   <name>-dbtest.cpp  GoogleTest, runs on SQLite and again on PostgreSQL
#   tst_<name>.cpp     Qt Test (windows, offscreen); tst_<name>_db.cpp also on PostgreSQL
function(tvx_add_test_folder)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" _prefix "${_rel}")
  file(GLOB _plain CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*-test.cpp)
  file(GLOB _db CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*-dbtest.cpp)
  file(GLOB _qt CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(f ${_plain})
    get_filename_component(n ${f} NAME_WE)
    app_add_test(${_prefix}_${n} SOURCES ${f} LIBS ${T_LIBS} tvx_test_support)
  endforeach()
  foreach(f ${_db})
    get_filename_component(n ${f} NAME_WE)
    app_add_test(${_prefix}_${n} POSTGRES SOURCES ${f} LIBS ${T_LIBS} tvx_test_support)
  endforeach()
  foreach(f ${_qt})
    get_filename_component(n ${f} NAME_WE)
    if(n MATCHES "_db$")
      app_add_qtest(${_prefix}_${n} POSTGRES SOURCES ${f} LIBS ${T_LIBS} tvx_test_support)
    else()
      app_add_qtest(${_prefix}_${n} SOURCES ${f} LIBS ${T_LIBS} tvx_test_support)
    endif()
  endforeach()
endfunction()
