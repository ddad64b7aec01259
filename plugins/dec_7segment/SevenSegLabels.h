#pragma once
// The label of a seven-segment record: the digit's character, with "." when the point is lit.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace SevenSeg {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace SevenSeg
