#pragma once
// The labels of the SWI records (DataConv): a text by the record kind, every byte as two
// hexadecimal digits whatever the display radix (the count in decimal), and the colour of the
// byte's direction from settings word 2.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace McSwi {

// Settings word 2: colour index of bytes from the device (bits 0-3) and to it (bits 4-7).
constexpr int kColourWord = 2;
constexpr int kChecksumGoodColour = 11, kChecksumWrongColour = 14;

// 1 with the label's text and colours set; 0 for an end record ("Idle", label width 0).
int32_t LabelOf(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size);

} // namespace McSwi
