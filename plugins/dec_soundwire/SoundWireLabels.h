#pragma once
// The SoundWire record labels (DataConv).

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>

namespace SoundWire {
// Adds one code's text to `text` (the long form replaces what is there, the short form appends)
// and gives its colour index; false for a code that has no label.
bool AppendLabel(uint32_t code, bool shortForm, std::string &text, int *colour);
int32_t DataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);
} // namespace SoundWire
