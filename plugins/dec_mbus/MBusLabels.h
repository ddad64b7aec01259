#pragma once
// The labels of the M-Bus records (DataConv): the field's prefix ("S: ", "L: ", "C: ", "A: ",
// "CI: ", "D: ", "CS: ", "Stop: "), the character in the display radix with its suffix ("h",
// "b" or a blank) and ", E" after a check-sum or parity error, in the colour of the field's entry
// of the decoder's colour table.

#include "common/plugin/PluginContract.h"

#include <cstdint>

class VoMBus;

namespace MBus {

// 1 with the label's text and colours set; 0 with "UNKNOWN" and label width 0 for a gap marker
// or any code without a line flag.
int32_t LabelOf(const VoMBus &decoder, _PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace MBus
