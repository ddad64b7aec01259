#pragma once
// The DefaultSettings body: the plug-in's defaults into the host's block, 0 without one.

#include "common/plugin/PluginContract.h"

#include <cstdint>

inline int32_t WriteDefaultSettings(_PLUGINCFG *cfg, void (*writeDefaults)(_PLUGINCFG *))
{
    if (!cfg)
        return 0;
    writeDefaults(cfg);
    return 1;
}
