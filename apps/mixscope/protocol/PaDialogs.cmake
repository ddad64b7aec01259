# The protocol analyser's start-up, about and busy dialogs that the main window shows.
jx_add_module(mixscope_padialogs
  SOURCES
    PAInitDlg.h PAInitDlg.cpp
    PAAboutDlg.h PAAboutDlg.cpp
    WaitStopHost.h PaCaptureStopDoor.h PaReportSaveDoor.h
    PAWaitStopDlg.h PAWaitStopDlg.cpp
  PUBLIC_DEPS common_pictures Qt5::Widgets
  PRIVATE_DEPS mixscope_logicanalyser mixscope_widgets mixscope_services mixscope_paexport core_seams core_format)

jx_add_test(test_mixscope_padialogs
  SOURCES tests/PaDialogsTest.cpp
  DEPS mixscope_padialogs mixscope_paexport mixscope_logicanalyser jx_testing jx_testing_subwindow Qt5::Test)
