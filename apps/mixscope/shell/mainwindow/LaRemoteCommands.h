#pragma once
// The logic-analyser window's capture commands for the main window's remote-command interpreter:
// start and stop as the tool bar's buttons do, the capture's state, the sample rate, channel width,
// storage mode and trigger type, and the report kind the report-bound commands check. The program entry calls it once at start-up.

#include <QString>

void RegisterLaRemoteCommands();

// The text *LA:CAPTURE:STATUS? answers for a progress status of the window.
QString LaProgressStatusText(int status);
