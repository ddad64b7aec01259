#pragma once
// The label of a Wiegand record: parity results, data bytes in the host's radix, "UNKNOWN".

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Wiegand {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace Wiegand
