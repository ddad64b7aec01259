#pragma once
// The waveform labels of the Mini/Micro LED records (DataConv).

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace MiniLed {

int32_t DataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace MiniLed
