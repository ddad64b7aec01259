#pragma once
// The label texts and colours of the 8b/10b records (DataConv).

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace C8b10b {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace C8b10b
