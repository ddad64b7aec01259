#pragma once
// Matlab array text, raw binary records and timestamp binary records of a capture.

#include "apps/mixscope/files/export/ExportSource.h"

#include <QString>

class CaptureLists;

namespace jx::files {

// How many sample periods T element k lasts (once in state mode); 64-bit, so that constant
// stretches of 2^31 periods and more keep their length.
uint64_t ExportRepeatCount(CaptureLists &lists, uint64_t k, uint64_t T, bool stateMode);

// Record size of the plain binary export for a capture of channelBits: 1, 2, 4, 8 or 16.
int BinaryRecordBytes(int channelBits);

// "name=[v, v, ];" per label; element k repeated once per sample period it lasts (once in
// state mode). False for an empty capture, a zero rate outside state mode, an unopenable file
// or a failed write.
bool SaveMatlabFile(const ExportSource &src, const QString &strFileName, const ExportControl &ctl,
                    uint64_t i64StartTS, uint64_t i64EndTS, uint64_t i64SampleRate, bool fIsStateMode);
// One record of BinaryRecordBytes per sample period (per element in state mode).
bool SaveBinFile(const ExportSource &src, const QString &strFileName, const ExportControl &ctl,
                 uint64_t i64StartTS, uint64_t i64EndTS, uint64_t i64SampleRate, bool fIsStateMode);
// One record per element: signed 64-bit little-endian time (relative to a valid trigger) and
// iDataBit / 8 data bytes (16, 32, 64 or 128 bits; any other width is refused).
bool SaveTrBinFile(const ExportSource &src, const QString &strFileName, const ExportControl &ctl,
                   uint64_t i64StartTS, uint64_t i64EndTS, uint64_t iDataBit);

} // namespace jx::files
