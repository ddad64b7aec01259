#pragma once
// The pattern generator's vector text file (".PGV"): a declaration header, then one line per
// generator clock, a three-digit control word and the data word driven on the outputs; long
// idle stretches fold into a loop block. Lines end with a line feed alone.

#include "apps/mixscope/files/pattern/PatternExport.h"

#include <QString>

#include <atomic>

class CaptureLists;

// Writes the range of settings (start, end, data rate, ratio, bit count, line budget, loop
// threshold, jump flag) into fileName, beside it first and renamed into place when whole. False,
// with result zeroed and nothing written, when no transition lies at or after the start, the
// settings give no clock, the export is cancelled before its first transition, or the file
// cannot be written.
bool WritePgVectorFile(const QString &fileName, const CaptureLists &lists, const PatternExportSettings &settings,
                       std::atomic<double> *progress, const std::atomic<bool> *cancel, PatternExportResult *result);
