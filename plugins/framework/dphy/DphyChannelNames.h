#pragma once
// ChannelName of both D-PHY low-power plug-ins: "<channel> <name>" of an input, or in the
// single-line HS mode the names of the three inputs it reads alone.

#include "plugins/framework/dphy/DphySettings.h"

namespace Dphy {

bool ChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size);

} // namespace Dphy
