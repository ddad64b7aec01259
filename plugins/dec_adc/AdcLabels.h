#pragma once
// The label of an A/D converter record: its value, or "IDLE" for the mode's idle marker.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Adc {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace Adc
