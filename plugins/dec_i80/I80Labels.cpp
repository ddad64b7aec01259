/*
 * Turns one decoded record into the text and colours the host draws for it. LabelOf tests the kind
 * bits from the special records down to plain bus words, and a word's digits come from WordText.
 * Both read the radix and width from the host's block on each call, so a changed setting shows
 * without a new decode.
 */
#include "plugins/dec_i80/I80Labels.h"

#include "plugins/dec_i80/I80Settings.h"
#include "plugins/dec_i80/JxI80Analysis.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

namespace I80 {

std::string WordText(const _PLUGINCFG *cfg, uint32_t value)
{
    char text[128];
    // The mask drops the kind bits: code 0x0900002C, a data write, is formatted as 0x2C.
    FormatValueDefault(cfg->dwFlags, value & kWordMask, cfg->dwRadix, BusWidth(cfg), text, sizeof text);
    return text;
}

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t raw, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, raw);
    // Leaves before the label style in cfg is touched.
    if (!label.valid)
        return NoLabel(text, size);
    const uint32_t code = label.code;
    const bool brief = (cfg->dwFlags & kCfgValueOnly) != 0;
    cfg->dwLabelStyle = 0;
    if (code & kUnknown) {
        SetPaletteLabel(cfg, 0, 0);
        return PutLabel(text, size, brief ? "U" : "Unknown");
    }
    if (code & kIdle) {
        PutLabel(text, size, brief ? "I" : "Idle");
        return 0; // no colours: the host draws no label
    }
    if (code & kError) {
        SetPaletteLabel(cfg, 0, 0);
        return PutLabel(text, size, brief ? "E" : "Error");
    }
    int colour;
    if (DcUsed(cfg))
        colour = ColourIndex(cfg, (code & kCommand) ? kColourCommand : kColourData);
    else
        colour = ColourIndex(cfg, (code & kRead) ? kColourRead : kColourWrite);
    SetPaletteLabel(cfg, colour);
    const std::string value = WordText(cfg, code);
    if (brief)
        return PutLabel(text, size, value);
    return PutLabel(text, size, ((code & kRead) ? "Read: " : "Write: ") + value);
}

} // namespace I80
