#pragma once
// The label of one closed-caption record: its kind's name, the character of a data record in the
// host's radix, ":Err" for a failed parity; short labels drop the name.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Cc {

// DataConv: 0 for an idle record, else 1.
int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace Cc
