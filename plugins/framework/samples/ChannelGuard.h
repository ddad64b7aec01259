#pragma once
// A decoder input's capture channel as the block names it: a sample word has channels 0..127,
// and a host that says how many it offers (offset 80) has no channel at or above that. A
// decoder refuses a decode on any other channel with its empty result.

#include "common/plugin/PluginContract.h"

#include <cstdint>

inline bool ChannelUsable(const _PLUGINCFG *cfg, int32_t channel)
{
    return channel >= 0 && channel < 128 && (cfg->dwMaxCh == 0 || uint32_t(channel) < cfg->dwMaxCh);
}

// Every one of the first `inputs` entries of the channel map.
inline bool ChannelsUsable(const _PLUGINCFG *cfg, int inputs)
{
    for (int i = 0; i < inputs; ++i)
        if (!ChannelUsable(cfg, cfg->iChannelMap[i]))
            return false;
    return true;
}

class SampleCursor;
struct SampleRange;

// The host's data check (bit 0 of its answer set: nothing to decode), asked with the decoder
// object, the block and 1.
inline bool DataCheckRefuses(void *decoder, _PLUGINCFG *cfg)
{
    return cfg->pfnDataCheck && (cfg->pfnDataCheck(decoder, cfg, 1) & 1);
}

// Binds the cursor to the range and to the one channel it stops at; returns the range as the
// cursor clamped it to the host's range and the capture.
SampleRange WatchOneChannel(SampleCursor &cursor, _PLUGINCFG *cfg, const SampleRange &range, int32_t channel);
