#pragma once
// The label of one eSPI record (its record code and value word) and the channel names.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Espi {

int32_t DataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);
bool ChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size);

} // namespace Espi
