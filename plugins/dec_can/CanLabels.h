#pragma once
// The label text and colour of one CAN record (DataConv) and the channel names.

#include "common/plugin/PluginContract.h"

#include <cstdint>

int32_t CanDataConv(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size);
bool CanChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size);
