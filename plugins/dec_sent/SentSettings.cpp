/*
 * Converts between the decoder's packed setting words and a SentSettings. Defaults take the read
 * path: DefaultSettings fills 32 words from kFields and passes them to ReadSettings, so they
 * follow the field table. WriteSettings puts the same fields back, and ApplyDefaults works on a
 * host block directly.
 */
#include "plugins/dec_sent/SentSettings.h"

namespace sent {

const double kTickMicroseconds[kTicks] = {3,  4,  4.5, 5,  6,  7,  8,  9,  10, 12, 15, 20, 24, 25,
                                          30, 35, 40,  45, 50, 55, 60, 65, 70, 75, 80, 85, 90};

SentSettings DefaultSettings()
{
    uint32_t words[32] = {};
    for (uint8_t word = 0; word < 32; ++word)
        words[word] = DefaultWord(kFields, word);
    return ReadSettings(words);
}

SentSettings ReadSettings(const uint32_t *w)
{
    SentSettings s;
    const uint32_t o = w[tmpl::kOptions];
    s.from = tmpl::kFromField.From(o);
    s.to = tmpl::kToField.From(o);
    s.tick = kTickField.From(o);
    s.tolerance = kToleranceField.From(o);
    s.nibblesMinusOne = kNibblesField.From(o);
    s.polarity = kPolarityField.From(o);
    s.version = kVersionField.From(o);
    s.pause = kPauseField.From(o);
    s.crcVariant = kCrcField.From(o);
    s.mode = kModeField.From(o);
    for (int k = 0; k < kColourSlots; ++k)
        s.colours[k] = kColourFields[k].From(w[tmpl::kColorsLow]);
    return s;
}

void WriteSettings(const SentSettings &s, uint32_t *w)
{
    // Each Into starts from the word so far, so fields written earlier survive the later steps.
    uint32_t &o = w[tmpl::kOptions];
    o = tmpl::kFromField.Into(o, s.from);
    o = tmpl::kToField.Into(o, s.to);
    o = kTickField.Into(o, s.tick);
    o = kToleranceField.Into(o, s.tolerance);
    o = kNibblesField.Into(o, s.nibblesMinusOne);
    o = kPolarityField.Into(o, s.polarity);
    o = kVersionField.Into(o, s.version);
    o = kPauseField.Into(o, s.pause);
    o = kCrcField.Into(o, s.crcVariant);
    o = kModeField.Into(o, s.mode);
    // Six 4-bit slots fill bits 0 to 23; no field here covers bits 24 to 31.
    for (int k = 0; k < kColourSlots; ++k)
        w[tmpl::kColorsLow] = kColourFields[k].Into(w[tmpl::kColorsLow], s.colours[k]);
}

void ApplyDefaults(PluginSettingsV2 &s)
{
    // The channel is no entry of kFieldTable, so it is set by hand.
    s.iChannelMap[0] = 0;
    WriteFieldDefaults(&s, kFieldTable);
    s.dwInputCount = 1;
}

} // namespace sent
