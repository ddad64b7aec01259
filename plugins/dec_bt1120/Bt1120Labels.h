#pragma once
// The label of one BT.1120 record: the kind's name with its word counter, then the word in
// hexadecimal, in the colour of its kind.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Bt1120 {

// DataConv: 0 for an idle record, else 1.
int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace Bt1120
