#pragma once
// The waveform labels of the DALI records (DataConv) and the palette colour a frame takes in the
// labels and in the report lines.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Dali {

// The palette index of a frame's labels: by the class of its address byte (frames of 24 or 16
// bits), the response colour for an answer; 0 for an address byte of no class.
int LabelColourIndex(const _PLUGINCFG *cfg, uint32_t value);
// The same for a report line, where an address byte of no class takes the special colour.
int LineColourIndex(const _PLUGINCFG *cfg, uint32_t value);

int32_t DataConv(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size);

} // namespace Dali
