# tofra_add_test(NAME name SOURCES ... LIBS ... [XCB])
# One GoogleTest binary; ctest runs each of its tests as a process of its own.
# Tests draw their windows offscreen, so they need no display server. XCB: the
# binary needs a real X display (an OpenGL widget renders only there); the
# test command runs ctest under Xvfb for them.
function(tofra_add_test)
  cmake_parse_arguments(T "XCB" "NAME" "SOURCES;LIBS" ${ARGN})
  # Each property holds one variable: the discovered tests' properties pass
  # through a generated script that splits lists into separate arguments.
  # (TOFRA_LOOPBACK_ONLY is set by every test's main.)
  set(T_PROPERTIES ENVIRONMENT "TOFRA_BIN_DIR=${TOFRA_OUTPUT_DIR}")
  if(T_XCB)
    list(APPEND T_PROPERTIES ENVIRONMENT_MODIFICATION "TOFRA_TEST_XCB=set:1")
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gmock)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${T_PROPERTIES} TIMEOUT 120)
endfunction()
