#include "plugins/dec_bsd/BsdSettings.h"

namespace Bsd {

int Colour(const PluginSettingsV2 &s, int kind)
{
    if (kind < 0 || kind >= kColourKinds)
        return 0;
    if (kind >= kKindReadWrite && !(s.wDecoderFlags & kColoursValid))
        return kDefaultColours[kind];
    return tmpl::KindColour(s, kind);
}

void WriteDefaults(PluginSettingsV2 &s)
{
    s.wDecoderFlags = kWritten | kColoursValid;
    s.iChannelMap[0] = 0;
    tmpl::OptionWord(s, tmpl::kOptions) = 0;
    tmpl::OptionWord(s, tmpl::kColorsLow) = kDefaultColoursLow;
    s.dwAccepted = 1;
}

} // namespace Bsd
