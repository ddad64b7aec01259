#pragma once
// The waveform labels of the LED controller records (DataConv), and the value texts the labels
// and the report share.

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>

namespace LedCtrl {

// A byte as "%02X", or "%d" of its per cent of 255.
std::string ByteText(uint32_t byte, bool perCent);
// A 48-bit field: a current gain (even field) "%01X" or its per cent of 15; an output "%03X" or
// its per cent of 4095.
std::string FieldText(uint32_t value, int field, bool perCent);

int32_t DataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace LedCtrl
