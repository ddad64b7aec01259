#pragma once
// The logic-analyser window's capture commands for the main window's remote-command interpreter:
// start and stop as the tool bar's buttons do, the sample rate, channel width and storage mode. The
// program entry calls it once at start-up.

void RegisterLaRemoteCommands();
