#pragma once
// Registers the logic-analyser window as the main window's logic-analyser kind, with its part of
// the main window's Save Analog command (the dialog and the export). The program
// entry calls it once at start-up, before the main window adds its first window.

void RegisterLaSubWindow();
