#pragma once
// The waveform labels of the TC6 display records (DataConv): text and palette colour of the
// records that share one position.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Oatc6 {

int32_t DataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace Oatc6
