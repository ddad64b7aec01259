#pragma once
// The capture engine's diagnostic files: one folder, WorkingFolder() + "Diagnostics/", used only
// when it exists, so that a user or support creates it to ask for the files and nothing is
// written otherwise.

#include <QString>

#include <cstdint>

QString CaptureDiagnosticsFolder();

// The firmware information block as read, replacing the last one (written whole or not at all).
// False when the folder is missing or the file could not be written.
bool WriteFwInfoDump(const uint8_t *block, int size);

// Appends "text number" and CR LF to the trace file of the controller.
bool TraceLine(const char *text, int number);
