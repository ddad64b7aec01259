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
