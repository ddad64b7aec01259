#pragma once
// The label of an SGPIO record in either mode.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Sgpio {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace Sgpio
