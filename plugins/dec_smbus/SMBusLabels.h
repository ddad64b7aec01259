#pragma once
// The label of one published SMBus record (DataConv): its text and palette colours; with the
// clock-low measurement on, a duration in samples shown as time.
#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace SMBus {

int32_t LabelOf(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size);
// "%.2f s/ms/us/ns" of a duration in samples at the block's rate.
void DurationText(uint64_t samples, uint64_t rate, char *text, int32_t size);

} // namespace SMBus
