/*
 * Turns FlexRay record codes into display text: field names, formatted values, error texts,
 * coloured record labels and channel names. Two tables drive it, one from code to name, the other
 * from code to report column, bit width and radix. LabelOf combines these lookups and writes the
 * label's style and colours back into the configuration block, and the report calls the same
 * lookups for its columns. A code missing from a table falls back to a fixed name or to no value.
 */
#include "plugins/dec_flexray/FlexRayLabels.h"

#include "plugins/dec_flexray/FlexRaySettings.h"
#include "plugins/dec_flexray/cFRDecoder.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <algorithm>
#include <cstdio>

namespace FlexRay {

namespace {

struct Name {
    uint32_t code;
    const char *name;
};
const Name kNames[26] = {{20, "R"},       {21, "P"},        {22, "N"},       {23, "C"},   {24, "S"},
                         {0, "IndBits"},  {1, "FID"},       {2, "PayLen"},   {3, "HCRC"}, {25, "HCRC_ERR"},
                         {4, "CycCnt"},   {5, "DAT"},       {6, "CRC"},      {9, "BSS"},  {10, "FES"},
                         {11, "DTS"},     {14, "ERROR"},    {16, "CID"},     {12, "WUS"}, {17, "WUS_IDLE"},
                         {18, "WUS_LOW"}, {15, "UNKNOWN"},  {19, "BSS"},     {7, "TSS"},  {8, "FSS"},
                         {13, "CAS"}};

struct FormatRow {
    uint32_t code;
    ValueFormat format;
};
// Code 6, for instance, goes to report column 13 as 24 bits in hex, while code 5 has radix -1 and
// so follows the radix set in the configuration.
const FormatRow kFormats[7] = {{0, {0, 1, 1}},  {1, {1, 11, 1}},  {2, {2, 7, 1}}, {3, {3, 11, 0}},
                               {4, {4, 6, 1}},  {5, {5, 8, -1}},  {6, {13, 24, 0}}};

} // namespace

const char *FieldName(uint32_t code)
{
    for (const Name &n : kNames)
        if (n.code == code)
            return n.name;
    return "Unknown field";
}

bool ValueFormatOf(uint32_t code, ValueFormat *format)
{
    for (const FormatRow &r : kFormats)
        if (r.code == code) {
            *format = r.format;
            return true;
        }
    return false;
}

std::string ValueText(const _PLUGINCFG *cfg, const ValueFormat &format, uint32_t value)
{
    char text[128];
    const uint32_t radix = format.radix < 0 ? cfg->dwRadix : uint32_t(format.radix);
    FormatValueDefault(cfg->dwFlags, value, radix, format.width, text, sizeof text);
    return text;
}

// The texts end in a space because the report strings several of them together in one column.
const char *ErrorText(uint32_t code)
{
    switch (code) {
    case 7: return "Unable to detect TSS ";
    case 8: return "Unable to detect FSS ";
    case 9: return "Unable to detect BSS ";
    case 10: return "Unable to detect FES ";
    case 3: return "Header CRC Error ";
    case 6: return "Trailer CRC Error ";
    default: return "";
    }
}

// A plain argument of code 3 with the error flag gives "HCRC Err" in the error colour. A record
// view holding 2, 1, 261 gives "FID:" followed by the value in decimal, or the value alone when
// kCfgValueOnly is set.
int32_t LabelOf(_PLUGINCFG *cfg, uint64_t argument, char *text, int32_t size)
{
    // With the record-list flag the argument is a record view: a count, the code and the word
    // stored after it (the value).
    const bool view = (cfg->dwFlags & kCfgRecordList) != 0;
    uint32_t code = 0, value = 0;
    if (view) {
        const auto *words = reinterpret_cast<const uint32_t *>(uintptr_t(argument));
        if (!words || words[0] < 1 || words[0] > kMaxListedCodes)
            return NoLabel(text, size);
        code = words[1];
        // A count of 1 means that no value word follows the code, so words[2] must not be read.
        value = words[0] >= 2 ? words[2] : 0;
    } else {
        code = uint32_t(argument);
    }
    const bool error = (code & kErrorForm) != 0;
    code &= ~kErrorForm;
    std::string label;
    int colour = 0;
    if (view && code == kClosed) {
        label = FieldName(kWus);
        colour = 12;
    } else if (view) {
        if (!(cfg->dwFlags & kCfgValueOnly))
            label = std::string(FieldName(code)) + (error ? " Err" : "") + ":";
        ValueFormat format{};
        // The five indicator codes share the one-bit format and the colour of code 0.
        const bool indicator = code >= kFirstIndicator && code <= kFirstIndicator + 4;
        if ((indicator ? ValueFormatOf(0, &format) : ValueFormatOf(code, &format)) && format.width > 0)
            label += ValueText(cfg, format, value);
        colour = error ? kErrorColour : indicator ? 0 : int(code);
    } else {
        label = std::string(FieldName(code)) + (error ? " Err" : "");
        colour = error ? kErrorColour : int(code);
    }
    // Colour fields run from 0 to 14. A larger code, such as 20 ("R") passed without a view, still
    // gets its text but style 0 and a result of 0.
    if (colour >= 15) {
        cfg->dwLabelStyle = 0;
        PutLabel(text, size, label);
        return 0;
    }
    const int palette = ColourIndex(cfg, colour);
    cfg->dwLabelStyle = 24;
    cfg->dwLabelFillColor = CColorPicker::GetColor(palette);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(palette);
    return PutLabel(text, size, label);
}

bool ChannelNameOf(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (!text || size <= 0 || index < 0 || index > 1)
        return false;
    static const char *const kNames[3][2] = {{"BP", "BM"}, {"TxD", "TxEN"}, {"RxD", "RxEN"}};
    // A source of 3 is named like source 2.
    const int source = std::min(SourceOf(cfg), 2);
    char name[64];
    std::snprintf(name, sizeof name, "%d %s", cfg->iChannelMap[index], kNames[source][index]);
    CopyText(text, size_t(size), name);
    return true;
}

} // namespace FlexRay
