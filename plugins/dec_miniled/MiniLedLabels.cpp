/*
 * Turns a decoded record code into its waveform label by the code's top four bits: a command count
 * is named through the chosen driver family's table, a data word is formatted at its shown width,
 * and other codes read "Idle".
 */
#include "plugins/dec_miniled/MiniLedLabels.h"

#include "plugins/dec_miniled/MiniLedSettings.h"

#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

namespace MiniLed {

int32_t DataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    const uint32_t code = label.code, kind = code >> 28;
    if (!label.valid || (kind != 0xB && kind != 0xD)) {
        cfg->dwLabelStyle = 0;
        PutLabel(text, size, "Idle");
        return 0;
    }
    char formatted[64] = {};
    char out[160] = {};
    int colour = 0;
    if (kind == 0xB) {
        // The low byte is the edge count, so code 0xB0000003 in the kIcnd family gives "VSYNC"
        // followed by the formatted 3 in brackets.
        const uint32_t n = code & 0xFF;
        FormatValueDefault(cfg->dwFlags, n, cfg->dwRadix, 8, formatted, sizeof formatted);
        switch (FamilyOf(cfg)) {
        case kUserDefined: std::snprintf(out, sizeof out, "%u(%s)", n, formatted); break;
        case kIcnd: std::snprintf(out, sizeof out, "%s(%s)", IcndName(n), formatted); break;
        case kMbi: std::snprintf(out, sizeof out, "%s(%s)", MbiName(n), formatted); break;
        default: std::snprintf(out, sizeof out, "%s", formatted); break;
        }
        colour = CmdColour(cfg);
    } else {
        // A 10-bit word is formatted as 12 bits, and ShownWord applies the bit order first.
        FormatValueDefault(cfg->dwFlags, ShownWord(cfg, code & 0xFFFF), cfg->dwRadix, ShownWidth(WordSize(cfg)),
                           formatted, sizeof formatted);
        std::snprintf(out, sizeof out, "%s", formatted);
        colour = Line1Colour(cfg);
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, out);
}

} // namespace MiniLed
