/*
 * Turns one record, handed over by the host as a short code list, into its label text and palette
 * colour. LabelOf takes the kind, width and name number out of the code word and leaves the
 * formatting of the value to ValueText.
 */
#include "plugins/dec_mddi/MddiLabels.h"

#include "plugins/dec_mddi/MddiDecoder.h"
#include "plugins/dec_mddi/MddiPacketTable.h"
#include "plugins/dec_mddi/MddiSettings.h"
#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

namespace Mddi {

std::string ValueText(const _PLUGINCFG *cfg, uint32_t value, int width)
{
    char text[128];
    const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
    // The width is clamped to 1 to 32, so a code word with width 0 is formatted as one bit.
    FormatValue(cfg->dwFlags, value, radix, width < 1 ? 1 : (width > 32 ? 32 : width), text, sizeof text,
                nullptr);
    return text;
}

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    // Without a code group the call names no record: no text, the plain colour.
    const uint32_t *list = RecordListOf<uint32_t>(cfg, value);
    if (!list || list[0] < 1 || list[0] > kMaxListedCodes) {
        SetPaletteLabel(cfg, kPlainColour);
        return PutLabel(text, size, "");
    }
    const uint32_t word = list[1];
    // A group with a lone code word gets the value 0 instead of a read past its end.
    const uint32_t v = list[0] >= 2 ? list[2] : 0;
    const uint32_t kind = KindOf(word);
    if (kind == kIdle) {
        SetPaletteLabel(cfg, kPlainColour);
        PutLabel(text, size, "Idle");
        return 0;
    }
    // Wake-up records match no case below and keep this colour.
    int colour = kPlainColour;
    switch (kind) {
    case kPacketLength: colour = ColourIndex(cfg, kLengthColour); break;
    case kPacketType: colour = ColourIndex(cfg, kHeaderColour); break;
    case kField: colour = ColourIndex(cfg, kDataColour); break;
    case kCrcGood: colour = kCrcGoodColour; break;
    case kCrcError: colour = kCrcErrorColour; break;
    default: break;
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, std::string(NameOf(NameIndexOf(word))) + " (" + ValueText(cfg, v, WidthOf(word)) + ")");
}

} // namespace Mddi
