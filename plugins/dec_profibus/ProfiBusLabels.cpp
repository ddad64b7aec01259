/*
 * Turns one stored record into the text and palette colour of its label. LabelOf first drops
 * invalid codes and gap records, then gives unknown characters a fixed label, and otherwise takes
 * the first field whose bit is set. ByteText supplies the character part and depends only on the
 * configuration and the byte.
 */
#include "plugins/dec_profibus/ProfiBusLabels.h"

#include "plugins/dec_profibus/ProfiBusFrames.h"
#include "plugins/dec_profibus/ProfiBusSettings.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

namespace ProfiBus {

namespace {

constexpr int kUnknownColour = 15;

const char *frameName(uint32_t code)
{
    if (code & kSd1Frame)
        return "SD1 ";
    if (code & kSd2Frame)
        return "SD2 ";
    if (code & kSd3Frame)
        return "SD3 ";
    if (code & kSd4Frame)
        return "SD4 ";
    if (code & kScFrame)
        return "SC ";
    return "";
}

} // namespace

std::string ByteText(const _PLUGINCFG *cfg, uint32_t byte)
{
    char text[64];
    const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
    // LabelOf passes the whole record code, so the mask strips the flag bits above the character.
    FormatValueDefault(cfg->dwFlags, byte & 0xFF, radix, 8, text, sizeof text);
    return text;
}

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode which = LabelCodeOf(cfg, value);
    const uint32_t code = which.code;
    if (!which.valid || code == kGapRecord)
        return 0;
    // Tested before the field table, so a record that also carries a field bit still reads as
    // unknown.
    if (code & kUnknownBit) {
        SetPaletteLabel(cfg, kUnknownColour);
        return PutLabel(text, size, "Unknown");
    }
    struct FieldLabel {
        uint32_t bit;
        const char *prefix;
        Colour colour;
    };
    // A null prefix marks the start delimiter, whose name frameName takes from the frame bits of
    // the same code.
    static const FieldLabel kFields[] = {{kSdBit, nullptr, kSd},    {kLeBit, "LE ", kLe},   {kDaBit, "DA ", kDa},
                                         {kSaBit, "SA ", kSa},      {kFcBit, "FC ", kFc},   {kDuBit, "DU ", kDu},
                                         {kFcsBit, "FCS ", kFcs},   {kEdBit, "ED ", kEd}};
    for (const FieldLabel &f : kFields)
        if (code & f.bit) {
            SetPaletteLabel(cfg, ColourIndex(cfg, f.colour));
            return PutLabel(text, size, std::string(f.prefix ? f.prefix : frameName(code)) + ByteText(cfg, code));
        }
    return 0;
}

} // namespace ProfiBus
