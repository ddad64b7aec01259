# The event handling's own sources and tests (included from this folder's CMakeLists.txt).
target_sources(scopeapp_mainwindow PRIVATE WheelAccumulator.h WheelAccumulator.cpp)
target_link_libraries(scopeapp_mainwindow PRIVATE scopeapp_dialogs scopeapp_waveform scopeapp_support)

jx_add_test(test_scopeapp_events
  SOURCES tests/EventWheelAccumulatorTest.cpp
  DEPS scopeapp_mainwindow NAMED_PARAMS)
