/*
 * Turns one 32-bit record into its on-screen label: the top four bits choose the kind, and a byte
 * record also carries its index and value.
 */
#include "plugins/dec_rt_swi/RtSwiLabels.h"

#include "plugins/dec_rt_swi/RtSwiDecoder.h"
#include "plugins/dec_rt_swi/RtSwiSettings.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>

namespace RtSwi {

// For example 0x800011FF is kind 8, index 17, value FF, and gives "D15= FF".
int32_t LabelOf(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
    char t[48];
    int colour;
    switch (code >> 28) {
    case 0x8: {
        const uint32_t index = ByteIndexOf(code);
        // Indexes 0 and 1 are the command bytes, shown as C1 and C2; data numbering restarts at 0
        // from index 2.
        if (index < 2) {
            std::snprintf(t, sizeof t, "C%u= %02X", index + 1, code & 0xFF);
            colour = ColourIndex(cfg, kCommandColour);
        } else {
            std::snprintf(t, sizeof t, "D%u= %02X", index - 2, code & 0xFF);
            colour = ColourIndex(cfg, kDataColour);
        }
        break;
    }
    case 0xE:
        std::snprintf(t, sizeof t, "Break Recovery");
        colour = ColourIndex(cfg, kRecoveryColour);
        break;
    case 0xF:
        std::snprintf(t, sizeof t, "Break");
        colour = ColourIndex(cfg, kBreakColour);
        break;
    case 0x7:
        std::snprintf(t, sizeof t, "STOP");
        colour = ColourIndex(cfg, kBreakColour);
        break;
    default:
        // Returns before the palette call, so colour is never read unset.
        cfg->dwLabelStyle = 0;
        PutLabel(text, size, "Idle");
        return 0;
    }
    SetPaletteLabel(cfg, colour);
    PutLabel(text, size, t);
    return 1;
}

} // namespace RtSwi
