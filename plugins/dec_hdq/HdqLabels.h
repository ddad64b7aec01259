#pragma once
// The labels of the HDQ records (DataConv): break, break recovery, the register address, the
// direction and the data byte, each in the colour of its slot of settings word 2; gaps and error
// records have no label.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Hdq {

// 1 with the label's text and colours set; 0 with an empty text, no fill and width 0.
int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace Hdq
