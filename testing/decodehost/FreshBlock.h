#pragma once
// A settings block as a host hands it to a plug-in that never stored one: zeroed, of this
// contract's size, with 16 channels.

#include "common/plugin/PluginContract.h"

#include <cstring>
#include <memory>

inline std::unique_ptr<_PLUGINCFG> FreshBlock()
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof(_PLUGINCFG));
    cfg->dwSize = kPluginCfgSize;
    cfg->dwMaxCh = 16;
    return cfg;
}

// The first byte offset where two blocks differ, -1 when they are the same: a dialog test's
// whole-block compare names where a word went astray.
inline int FirstBlockDifference(const _PLUGINCFG &a, const _PLUGINCFG &b)
{
    const auto *x = reinterpret_cast<const uint8_t *>(&a), *y = reinterpret_cast<const uint8_t *>(&b);
    for (size_t i = 0; i < sizeof a; ++i)
        if (x[i] != y[i])
            return int(i);
    return -1;
}
