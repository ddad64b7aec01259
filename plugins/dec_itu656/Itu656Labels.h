#pragma once
// The label of one BT.656 record: the component and its value (with the lane's channel and the
// sample number in four-lane streams), SAV and EAV with their XY word, blanking, in the colour of
// its kind.

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>

namespace Itu656 {

// A word as labels and the report show it: the host's radix over the decoder's width.
std::string WordText(const _PLUGINCFG *cfg, uint32_t value, size_t capacity = 16);

// DataConv: 0 for an Unknown record, else 1.
int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace Itu656
