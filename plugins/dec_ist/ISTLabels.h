#pragma once
// The label texts and colours of the IST records (DataConv).

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Ist {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace Ist
