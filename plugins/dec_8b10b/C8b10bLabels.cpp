/*
 * Turns one decoded record into its label text and palette colour. The kind bits of the code
 * choose the format, and the low bits hold a table index or the raw ten-bit code.
 */
#include "plugins/dec_8b10b/C8b10bLabels.h"

#include "plugins/dec_8b10b/C8b10bSettings.h"
#include "plugins/dec_8b10b/CodeTable8b10b.h"
#include "plugins/dec_8b10b/Vo8b10b.h"

#include "plugins/framework/format/LabelText.h"

#include <cstdio>

namespace C8b10b {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    const uint32_t code = label.code;
    // The decoder stores its disparity state plus one here: RD- leaves 2 and RD+ leaves 0.
    const uint32_t mark = (code >> 16) & 3;
    char out[64];
    int colour;
    switch (code & kKindMask) {
    case kControl: {
        const uint32_t index = code & 0xFF;
        // Control() indexes the table it shares with the data symbols, so 12 would already name a
        // data symbol.
        if (index >= uint32_t(kControlCount))
            return NoLabel(text, size);
        std::snprintf(out, sizeof out, mark == 2 ? "%s-" : "%s+", Control(int(index)).name);
        colour = ControlColour(cfg);
        break;
    }
    case kData: {
        // Eight bits cannot leave the 256 data entries. Value B5h with mark 0 reads "D21.5+(B5h)".
        const CodeEntry &e = Data(int(code & 0xFF));
        std::snprintf(out, sizeof out, mark != 0 ? "%s-(%02Xh)" : "%s+(%02Xh)", e.name, unsigned(e.value));
        colour = DataColour(cfg);
        break;
    }
    case kNotInTable:
        std::snprintf(out, sizeof out, (cfg->dwFlags & kCfgValueOnly) ? "%03Xh" : "Not In Table Error(%03Xh)",
                      unsigned(code & 0x3FF));
        colour = 14;
        break;
    case kUnknown:
        std::snprintf(out, sizeof out, "Unknown");
        colour = 1;
        break;
    default: return NoLabel(text, size);
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, out);
}

} // namespace C8b10b
