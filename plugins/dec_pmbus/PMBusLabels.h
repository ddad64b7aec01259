#pragma once
// The PMBus records as label texts and colours (DataConv).

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace PMBus {

// The two clock-stretching marks a host may draw while "Clock Stretching" is set.
constexpr uint32_t kStretchMark = 0x40000000u, kStretchTimeout = 0x40000001u;

// DataConv of one code: 0 for idle and for codes without a label, else 1.
int32_t LabelOf(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size);

} // namespace PMBus
