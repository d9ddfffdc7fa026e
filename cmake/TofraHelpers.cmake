# tofra_add_test(NAME name SOURCES ... LIBS ... [XCB])
# One GoogleTest binary; ctest runs each of its tests as a process of its own.
# Tests draw their windows offscreen, so they need no display server. XCB: the
# binary needs a real X display (an OpenGL widget renders only there); the
# test command runs ctest under Xvfb for them.
function(tofra_add_test)
  cmake_parse_arguments(T "XCB" "NAME" "SOURCES;LIBS" ${ARGN})
  set(T_ENVIRONMENT "TOFRA_BIN_DIR=${TOFRA_OUTPUT_DIR};TOFRA_LOOPBACK_ONLY=1")
  if(T_XCB)
    list(APPEND T_ENVIRONMENT "TOFRA_TEST_XCB=1")
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gmock)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}"
               TIMEOUT 120)
endfunction()
