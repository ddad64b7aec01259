#include "plugins/dec_sent/SentSettings.h"

namespace sent {

using tmpl::GetField;
using tmpl::SetField;

const double kTickMicroseconds[kTicks] = {3,  4,  4.5, 5,  6,  7,  8,  9,  10, 12, 15, 20, 24, 25,
                                          30, 35, 40,  45, 50, 55, 60, 65, 70, 75, 80, 85, 90};

SentSettings DefaultSettings()
{
    return SentSettings();
}

SentSettings ReadSettings(const uint32_t *w)
{
    SentSettings s;
    const uint32_t o = w[tmpl::kOptions];
    s.from = GetField(o, 0, 4);
    s.to = GetField(o, 4, 4);
    s.tick = GetField(o, 8, 8);
    s.tolerance = GetField(o, 16, 4);
    s.nibblesMinusOne = GetField(o, 20, 4);
    s.polarity = GetField(o, 24, 1);
    s.version = GetField(o, 25, 1);
    s.pause = GetField(o, 26, 1);
    s.crcVariant = GetField(o, 27, 1);
    s.mode = GetField(o, 28, 4);
    for (int k = 0; k < kColourSlots; ++k)
        s.colours[k] = GetField(w[tmpl::kColorsLow], 4 * k, 4);
    return s;
}

void WriteSettings(const SentSettings &s, uint32_t *w)
{
    uint32_t &o = w[tmpl::kOptions];
    SetField(o, 0, 4, s.from);
    SetField(o, 4, 4, s.to);
    SetField(o, 8, 8, s.tick);
    SetField(o, 16, 4, s.tolerance);
    SetField(o, 20, 4, s.nibblesMinusOne);
    SetField(o, 24, 1, s.polarity);
    SetField(o, 25, 1, s.version);
    SetField(o, 26, 1, s.pause);
    SetField(o, 27, 1, s.crcVariant);
    SetField(o, 28, 4, s.mode);
    for (int k = 0; k < kColourSlots; ++k)
        SetField(w[tmpl::kColorsLow], 4 * k, 4, s.colours[k]);
}

void ApplyDefaults(PluginSettingsV2 &s)
{
    s.iChannelMap[0] = 0;
    WriteSettings(DefaultSettings(), s.dwSettings);
    s.dwInputCount = 1;
}

} // namespace sent
