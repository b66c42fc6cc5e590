# Warnings for our own targets; third-party headers come in as system includes.
function(kavrix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()

# One GoogleTest binary per folder of tests, registered with ctest.
# kavrix_add_gtest(NAME name [QT_APPLICATION] SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l])
# QT_APPLICATION: the tests run inside one Qt application object (tests/support/qt_test_main.cpp).
function(kavrix_add_gtest)
  cmake_parse_arguments(T "QT_APPLICATION" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  kavrix_warnings(${T_NAME})
  if(T_QT_APPLICATION)
    set(test_main kavrix_test_qt_main)
  else()
    set(test_main GTest::gtest_main)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest ${test_main} GTest::gmock)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  # gtest_discover_tests splits list values, so ENVIRONMENT holds one variable; the test presets
  # add QT_QUICK_BACKEND=software as well.
  set(test_properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(T_LABELS)
    list(APPEND test_properties LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ${test_properties})
endfunction()
