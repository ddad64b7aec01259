#pragma once
// The import wizard as the main window's import command runs it: modal, and the project file
// the accepted conversion wrote for the window to open.

// Fills the import entry of the main window's file commands; the program calls it at start-up.
void RegisterImportWizard();
