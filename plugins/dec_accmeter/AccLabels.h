#pragma once
#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Acc {

// DataConv: the label of one event, handed over as a counted list (count, kind, value).
int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace Acc
