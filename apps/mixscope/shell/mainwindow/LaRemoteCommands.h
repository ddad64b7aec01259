#pragma once
// The logic-analyser window's capture commands for the main window's remote-command interpreter:
// start and stop as the tool bar's buttons do, the sample rate, channel width and storage mode,
// and the report kind the report-bound commands check. The program entry calls it once at start-up.

void RegisterLaRemoteCommands();
