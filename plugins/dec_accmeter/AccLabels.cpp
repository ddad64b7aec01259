/*
 * Turns one decoded event into its label text and sets the palette colour that goes with it,
 * working from a list that holds a count, a kind and a value word.
 */
#include "plugins/dec_accmeter/AccLabels.h"

#include "plugins/dec_accmeter/AccSettings.h"

#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/LabelText.h"

namespace Acc {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    // Only a counted list names an event: its kind and its value.
    const uint32_t *list = RecordListOf<uint32_t>(cfg, value);
    if (!list || list[0] < 2 || list[0] > kMaxListedCodes)
        return NoLabel(text, size);
    const uint32_t kind = list[1], word = list[2];
    // The decoder packs two bytes into the word, the command or SDI byte high and the SDO byte
    // low: address 0x28 arrives as 0x2800, so high is 0x28.
    const uint32_t high = word >> 8 & 0xFF;
    switch (kind) {
    case kReadWrite:
        SetPaletteLabel(cfg, Colour(cfg, 0));
        return PutLabel(text, size, high ? "Read" : "Write");
    case kMultiple:
        SetPaletteLabel(cfg, Colour(cfg, 1));
        return PutLabel(text, size, high ? "M" : "S");
    case kAddress:
        SetPaletteLabel(cfg, Colour(cfg, 2));
        return PutLabel(text, size, "Addr " + ByteText(cfg, high));
    case kData:
        SetPaletteLabel(cfg, Colour(cfg, 3));
        // Both lines' bytes are in the word, but the label shows the SDO one.
        return PutLabel(text, size, ByteText(cfg, word & 0xFF));
    case kEnd:
        SetPaletteLabel(cfg, 15);
        return NoLabel(text, size);
    default:
        SetPaletteLabel(cfg, 15);
        return PutLabel(text, size, "");
    }
}

} // namespace Acc
