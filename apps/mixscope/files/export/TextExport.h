#pragma once
// Comma-separated text of a capture: one line per change of the labelled channels
// (transition text), one per sample period (sample text) or one per stored state (state
// text). Lines end in "\r\n".

#include "apps/mixscope/files/export/ExportSource.h"

#include <QString>

namespace jx::files {

// Each returns false when the capture is empty, the rate gives no sample period, the file
// cannot be opened or a write fails (the partial file is then removed); true otherwise, also
// after a stop.
bool SaveTransText(const ExportSource &src, const QString &strFileName, const ExportControl &ctl,
                   uint64_t i64StartTS, uint64_t i64EndTS, uint64_t i64SampleRate, int iFlag);
bool SaveSampleText(const ExportSource &src, const QString &strFileName, const ExportControl &ctl,
                    uint64_t i64StartTS, uint64_t i64EndTS, uint64_t i64SampleRate, int iFlag);
bool SaveStateText(const ExportSource &src, const QString &strFileName, const ExportControl &ctl,
                   uint64_t i64StartTS, uint64_t i64EndTS, int iFlag);

} // namespace jx::files
