#pragma once
// The labels of PS/2 records and record groups (key and mouse packets).

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ps2 {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

// The key name of a key packet's bytes (first byte most significant) in the tables of the
// packet's scan code set (kind 0x130, 0x131, 0x132): "<name> pressed", "<name> released" or
// "Not in Table".
std::string KeyName(uint32_t kind, const std::vector<uint8_t> &bytes);

} // namespace Ps2
