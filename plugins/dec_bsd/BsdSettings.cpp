/*
 * Looks up the colour of a label kind, with the built-in default where the settings predate that
 * kind, and resets a block by clearing its option and colour words before the field defaults go
 * in.
 */
#include "plugins/dec_bsd/BsdSettings.h"

namespace Bsd {

int Colour(const PluginSettingsV2 &s, int kind)
{
    if (kind < 0 || kind >= kColourKinds)
        return 0;
    if (kind >= kKindReadWrite && !kColoursValidFlag.get(&s))
        return int(kColourFields[kind].Default());
    return tmpl::KindColour(s, kind);
}

void WriteDefaults(PluginSettingsV2 &s)
{
    s.wDecoderFlags = 0;
    s.iChannelMap[0] = 0;
    tmpl::OptionWord(s, tmpl::kOptions) = 0;
    tmpl::OptionWord(s, tmpl::kColorsLow) = 0;
    WriteFieldDefaults(&s, kFieldTable);
    s.dwAccepted = 1;
}

} // namespace Bsd
