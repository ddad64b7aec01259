#pragma once
// The waveform labels of the LPC records (DataConv) and the channel names.

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>

namespace Lpc {

// The label text of a record list {entries, kind, count, values...} or a lone code; false: the
// record has no label (IDLE, STOP inside a record list).
bool FormatLabel(const _PLUGINCFG *cfg, const uint32_t *list, uint32_t lone, std::string *text, uint32_t *kind);

int32_t DataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);
bool ChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size);

} // namespace Lpc
