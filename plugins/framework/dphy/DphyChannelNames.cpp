/*
 * Writes the display name of one decoder input into the caller's buffer, cut to its size, and
 * returns false with the buffer untouched when the index or the buffer cannot be used.
 */
#include "plugins/framework/dphy/DphyChannelNames.h"

#include <cstdio>

namespace Dphy {

bool ChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const kNames[kInputs] = {"LP-Dp", "LP-Dn", "CLK+", "D0+", "D1+", "D2+", "D3+"};
    static const char *const kSingleLineNames[3] = {"LP-Dp", "LP-Dn", "HS"};
    if (!text || size <= 0 || index < 0 || index >= kInputs)
        return false;
    if (SingleLine(cfg)) {
        if (index > 2)
            return false;
        std::snprintf(text, size_t(size), "%s", kSingleLineNames[index]);
        return true;
    }
    // Channel 4 on input 2 gives "4 CLK+".
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], kNames[index]);
    return true;
}

} // namespace Dphy
