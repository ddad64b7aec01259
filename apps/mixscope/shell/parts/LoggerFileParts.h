#pragma once
// The logger files' part of the file commands: the damage check, the recognition with the
// recording family, and the open dialog, registered with the main window's file commands.

// Fills the logger entries of fileCommandParts(); the program calls it once at start-up.
void RegisterLoggerFileParts();
