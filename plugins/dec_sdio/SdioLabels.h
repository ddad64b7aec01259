#pragma once
// The label text and colours of one SD/SDIO record (DataConv) in the block's analysis mode.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace sdio {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace sdio
