#include "plugins/dec_bsd/BsdSettings.h"

namespace Bsd {

int Colour(const PluginSettingsV2 &s, int kind)
{
    if (kind < 0 || kind >= kColourKinds)
        return 0;
    if (kind >= kKindReadWrite && !(s.wDecoderFlags & kColoursValid))
        return kDefaultColours[kind];
    return int(Field(ColoursLow(s), 4 * kind, 4));
}

void WriteDefaults(PluginSettingsV2 &s)
{
    s.wDecoderFlags = kWritten | kColoursValid;
    s.iChannelMap[0] = 0;
    Options(s) = 0;
    ColoursLow(s) = kDefaultColoursLow;
    s.dwAccepted = 1;
}

} // namespace Bsd
