/*
 * Turns one record code into label text and a palette colour by testing its kind bits in turn.
 * Unknown stretches and failed parity share palette 14, while data and passed parity use the
 * configured colours.
 */
#include "plugins/dec_wiegand/WiegandLabels.h"

#include "plugins/dec_wiegand/VoWiegand.h"
#include "plugins/dec_wiegand/WiegandSettings.h"

#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

namespace Wiegand {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    const uint32_t code = label.code;
    cfg->dwLabelStyle = 24;
    std::string out;
    int colour = 0;
    if (code & kUnknown) {
        out = "UNKNOWN";
        colour = 14;
    } else if (code & kIdle) {
        // Returns 0 after writing the text, so the host gets "IDLE" but no label to draw.
        PutLabel(text, size, "IDLE");
        return 0;
    } else if (code & kData) {
        char v[128];
        FormatValueDefault(cfg->dwFlags, code & 0xFF, cfg->dwRadix, 8, v, sizeof v);
        out = v;
        colour = DataColour(cfg);
    } else if (code & (kLeadingParity | kTrailingParity)) {
        char v[32];
        const bool error = (code & kParityError) != 0;
        std::snprintf(v, sizeof v, error ? "P(%d): Err" : "P(%d): OK", int(code & 1));
        out = v;
        colour = error ? 14 : ParityColour(cfg);
    }
    // A code of no known kind arrives here with empty text and palette 0.
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, out);
}

} // namespace Wiegand
