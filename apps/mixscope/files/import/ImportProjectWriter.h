#pragma once
// The project writer of the import engine: an imported capture becomes a project of one
// logic-analyser window, written as an older waveform file's conversion is.

#include "apps/mixscope/files/import/ConvertedCapture.h"

// Writes capture as the project at path (beside it first, then renamed into place).
bool WriteImportedProject(const ConvertedCapture &capture, const QString &path);

// Makes WriteImportedProject every import engine's writer; the program calls it at start-up.
void InstallImportProjectWriter();
