# tofra_add_test(NAME name SOURCES ... LIBS ... [GUI] [OFFSCREEN])
# One GoogleTest binary. GUI tests are listed before they run, because listing
# them already needs a display. OFFSCREEN: the binary shows no window and
# needs no display server.
function(tofra_add_test)
  cmake_parse_arguments(T "GUI;OFFSCREEN" "NAME" "SOURCES;LIBS" ${ARGN})
  set(T_ENVIRONMENT "TOFRA_BIN_DIR=${TOFRA_OUTPUT_DIR};TOFRA_LOOPBACK_ONLY=1")
  if(T_OFFSCREEN)
    list(APPEND T_ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gmock)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}"
               TIMEOUT 120)
endfunction()
