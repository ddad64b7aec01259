#pragma once
// The labels of the SDQ records (DataConv): model 1's commands, data bytes and bits in the colour
// of their command's direction; the other models' Reset, Presence, command, data and CRC bytes.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Sdq {

// 1 with the label's text and colours set; 0 with an empty text for gaps and the end of data.
int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace Sdq
