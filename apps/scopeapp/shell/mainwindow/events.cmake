# The event handling's own sources and tests (included from this folder's CMakeLists.txt).
target_link_libraries(scopeapp_mainwindow PRIVATE scopeapp_dialogs scopeapp_waveform scopeapp_support)

jx_add_test(test_scopeapp_events
  SOURCES tests/EventWheelAccumulatorTest.cpp
  DEPS scopeapp_mainwindow scopeapp_keys NAMED_PARAMS)

# The language switch finds "lang/dso_lang_zh_CN.qm" below the test program's folder.
find_package(Qt5LinguistTools REQUIRED)
set(EVENTS_TEST_QM ${JX_TEST_OUTPUT_DIRECTORY}/lang/dso_lang_zh_CN.qm)
add_custom_command(OUTPUT ${EVENTS_TEST_QM}
  COMMAND Qt5::lrelease -silent ${CMAKE_CURRENT_SOURCE_DIR}/tests/event_lang_zh_CN.ts -qm ${EVENTS_TEST_QM}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/event_lang_zh_CN.ts
  VERBATIM)
add_custom_target(scopeapp_events_test_qm DEPENDS ${EVENTS_TEST_QM})

jx_add_test(test_scopeapp_event_handling
  SOURCES tests/EventHandlingTest.cpp
  DEPS scopeapp_mainwindow scopeapp_waveform scopeapp_acquisition scopeapp_app scopeapp_dialogs scopedraw platform_os
       core_settings sim_scope jx_testing jx_python Qt5::Test)
add_dependencies(test_scopeapp_event_handling scopeapp_events_test_qm usbport)
