#pragma once
// The J1850 records as label texts and colours (DataConv) and the channel's name.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace J1850 {

// "Error Frame. Extra bits amount: %d", shared by the labels and the report.
constexpr const char *kErrorFrameText = "Error Frame. Extra bits amount: %d";

// DataConv of one code: 0 for the boundary (nothing written), else 1.
int32_t LabelOf(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size);
// "<channel label> J1850".
bool ChannelNameOf(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size);

} // namespace J1850
