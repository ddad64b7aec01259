/*
 * Turns a packed record code into its display text and colour. The kind selects a format and a
 * colour nibble, the counter fills the format, and the data word follows as two hexadecimal
 * digits; 0x50050080 becomes "YD(0005)80". Style and palette go into the host's block as side
 * effects.
 */
#include "plugins/dec_bt1120/Bt1120Labels.h"

#include "plugins/dec_bt1120/Bt1120Settings.h"
#include "plugins/dec_bt1120/VoBT1120.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>

namespace Bt1120 {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t raw, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, raw);
    if (!label.valid)
        return NoLabel(text, size);
    const uint32_t code = label.code, counter = CounterOf(code), word = code & 0xFF;
    const bool cd = ColourDifference(cfg);
    // Set before the switch for the coloured labels; the default case puts it back to 0 for idle
    // and unlisted kinds.
    cfg->dwLabelStyle = 24;
    const char *format = nullptr;
    int colour = 0;
    switch (KindOf(code)) {
    // The two digits are a minimum width. The counter restarts only after an SAV, so an EAV behind
    // 1920 data words prints as EAV(1920).
    case kSav: format = "SAV(%02d)"; colour = kColourSav; break;
    case kEav: format = "EAV(%02d)"; colour = kColourEav; break;
    case kLn0: format = "LN0(%04d)"; colour = kColourLn; break;
    case kLn1: format = "LN1(%04d)"; colour = kColourLn; break;
    case kCr0: format = cd ? "CCR0(%04d)" : "YCR0(%04d)"; colour = kColourCrc; break;
    case kCr1: format = cd ? "CCR1(%04d)" : "YCR1(%04d)"; colour = kColourCrc; break;
    case kAncillary: format = cd ? "CA(%04d)" : "YA(%04d)"; colour = kColourAncillary; break;
    case kYd: format = "YD(%04d)"; colour = kColourData; break;
    case kCrd: format = "CRD(%04d)"; colour = kColourData; break;
    case kCbd: format = "CBD(%04d)"; colour = kColourCbd; break;
    default:
        cfg->dwLabelStyle = 0;
        PutLabel(text, size, "Idle");
        return 0;
    }
    char t[48];
    // The returned length is where the word's digits are appended; the longest prefix, such as
    // YCR0(4095), is 10 characters.
    const int n = std::snprintf(t, sizeof t, format, int(counter));
    std::snprintf(t + n, sizeof t - size_t(n), "%02X", word);
    SetPaletteLabel(cfg, ColourIndex(cfg, colour));
    return PutLabel(text, size, t);
}

} // namespace Bt1120
