#pragma once
// The labels of the RT SWI records (DataConv): command and data bytes as two hexadecimal digits
// with their number, the break, its recovery and the stop, each in the colour of its slot of
// settings word 1.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace RtSwi {

// 1 with the label's text and colours set; 0 for an idle separator ("Idle", label width 0).
int32_t LabelOf(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size);

} // namespace RtSwi
