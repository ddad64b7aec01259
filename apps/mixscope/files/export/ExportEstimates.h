/*
 * Declares a size function for each export format, which takes the labels and the capture through
 * src and a time range in ps.
 */
#pragma once
// Size estimates (bytes) the save dialog shows before an export starts.

#include "apps/mixscope/files/export/ExportSource.h"

#include <cstdint>

namespace jx::files {

// The rate does not affect the result, as one line is counted per stored element.
uint64_t GetEstimateTransFileSize(const ExportSource &src, uint64_t i64StartTS, uint64_t i64EndTS, uint64_t i64SampleRate);
uint64_t GetEstimateStateFileSize(const ExportSource &src, uint64_t i64StartTS, uint64_t i64EndTS, uint64_t i64SampleRate);
uint64_t GetEstimateSampleFileSize(const ExportSource &src, uint64_t i64StartTS, uint64_t i64EndTS, uint64_t i64SampleRate);
// State mode counts stored elements, the other mode sample periods; a rate of 0 is taken as 200
// MHz.
uint64_t GetEstimateMatlabFileSize(const ExportSource &src, uint64_t i64StartTS, uint64_t i64EndTS, uint64_t i64SampleRate,
                                   bool fIsStateMode);
uint64_t GetEstimateBinFileSize(const ExportSource &src, uint64_t i64StartTS, uint64_t i64EndTS, uint64_t i64SampleRate,
                                bool fStateMode);
uint64_t GetEstimateVCDFileSize(const ExportSource &src, uint64_t i64StartTS, uint64_t i64EndTS, uint64_t i64SampleRate,
                                bool fIsStateMode);

} // namespace jx::files
