# tofra_add_test(NAME name SOURCES ... LIBS ... [GUI])
# One GoogleTest binary. GUI tests are listed before they run, because listing
# them already needs a display.
function(tofra_add_test)
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gmock)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TOFRA_BIN_DIR=${TOFRA_OUTPUT_DIR};TOFRA_LOOPBACK_ONLY=1"
               TIMEOUT 120)
endfunction()
