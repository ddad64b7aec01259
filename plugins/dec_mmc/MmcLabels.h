#pragma once
// The label text and colours of one MMC/eMMC record (DataConv): the command-line records in
// command analysis, the data-bus records (and only the check bytes of the CMD line) in data
// analysis.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace mmc {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

} // namespace mmc
