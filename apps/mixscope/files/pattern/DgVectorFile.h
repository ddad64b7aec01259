#pragma once
// The pattern generator's vector command file (".DGV"): a text of CR LF lines, a header naming
// the data columns, rate and voltages, then one command line per output step (NP), or repeat
// (RP) and loop (LC/LP) lines for long steady stretches, and the closing lines.

#include "apps/mixscope/files/pattern/PatternExport.h"

#include <QString>

#include <atomic>

class CaptureLists;

// ",Data[%1..%2]:%1..%2" (or without ":%1..%2") for each group of 8 bits below lastBit.
QString DgColumnsText(int lastBit, bool withRanges);
// The rate in bps, Kbps, Mbps or Gbps with one decimal when it is not 0; "< 0.1bps" below.
QString BitRateText(double rate);

// Writes the capture range of settings into fileName, beside it first and renamed into place
// when whole. progress rises to 1; cancel (when given) stops the export with a complete shorter
// file. False, with result zeroed and nothing written, when the capture is empty, every sample
// lies before the start, the settings give no step time, or the file cannot be written.
bool WriteDgVectorFile(const QString &fileName, const CaptureLists &lists, const PatternExportSettings &settings,
                       std::atomic<double> *progress, const std::atomic<bool> *cancel, PatternExportResult *result);
