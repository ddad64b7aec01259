#pragma once
// The logic-analyser window's capture commands for the main window's remote-command interpreter:
// start and stop as the tool bar's buttons do, the capture's state, the sample rate, channel width,
// storage mode and trigger type, and the report kind the report-bound commands check. The program entry calls it once at start-up.

#include <QList>
#include <QString>

#include <cstdint>

// Also registers the families below and the power-sequence JSON import.
void RegisterLaRemoteCommands();
// Report queries and selections; report exports; waveform view and cursors; the protocol
// analyser's capture and record table.
void RegisterLaReportRemoteCommands();
void RegisterLaExportRemoteCommands();
void RegisterLaWaveformRemoteCommands();
void RegisterPaRemoteCommands();
// The types all of the above register, for tests that remove them again.
const QList<uint32_t> &LaRemoteCommandTypes();

// The text *LA:CAPTURE:STATUS? answers for a progress status of the window.
QString LaProgressStatusText(int status);
