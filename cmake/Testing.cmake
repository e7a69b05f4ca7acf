# One CTest test per test executable; win32 ones run under Wine through the
# cross-compiling emulator. Test material is generated once per build tree
# by the "material" fixture.
enable_testing()
set(QUAVEL_MATERIAL "${CMAKE_BINARY_DIR}/material")

function(quavel_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;MATERIAL" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  # tests/support: the material and scratch folders, shared by the test programs.
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
  target_compile_definitions(${name} PRIVATE QUAVEL_TEST_NAME="${name}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QUAVEL_MATERIAL=${QUAVEL_MATERIAL}"
    WORKING_DIRECTORY "${QUAVEL_BIN}")
  if(T_MATERIAL)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED material)
  endif()
  # Under Wine every test program shares one desktop: the pointer, the
  # focus and the windows under a point. They take turns.
  if(WIN32)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK wine_desktop)
  endif()
endfunction()
