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
