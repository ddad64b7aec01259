#pragma once
// The decoded records as both hosts read them: records at one sample position form a group of at
// most 31, converted through the plug-in's DataConv in one call; positions ascend, so windows are
// found by binary search.

#include "common/plugin/PluginExports.h"

#include <cstdint>

// Size of the group of records from `first`: equal positions, at most 31, below n.
int32_t DecodeGroupSize(const int64_t *pos, uint64_t first, uint64_t n);

// Converts a group through DataConv: one code alone with the record-list flag cleared, more as a
// count followed by the codes with the flag set. The label buffer is 128 bytes.
int32_t ConvertRecordGroup(_PLUGINCFG *cfg, PFN_DataConv dataConv, const uint32_t *codes, int32_t size, char *text);

// The first index in [lo, hi) whose position is at least v (an index holding v exactly wins);
// hi when every position is below v.
uint32_t FindRecordStart(const int64_t *pos, uint32_t lo, uint32_t hi, uint64_t v);
