/*
 * Turns one decoded value into the text and colours of its on-screen label, following the settings
 * in the configuration block. DataConv is the entry: in colour mode, except with 48 bits, it
 * paints the label in the LED's own colour from the record list; otherwise it splits a label code
 * into kind, number, colour letter and value. Values that cannot be resolved end in the shared
 * Idle label.
 */
#include "plugins/dec_ledctrl/LedCtrlLabels.h"

#include "plugins/dec_ledctrl/LedCtrlSettings.h"
#include "plugins/dec_ledctrl/VoLED_Ctrl.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>

namespace LedCtrl {

namespace {

// The format must take exactly one unsigned value; a 32-bit number fits the buffer with room to
// spare.
std::string number(const char *format, uint32_t value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

int32_t noLedLabel(_PLUGINCFG *cfg, char *text, int32_t size)
{
    cfg->dwLabelStyle = 0;
    PutLabel(text, size, "Idle");
    return 0;
}

int32_t colourLabel(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    // Without a record list there is no colour to look up, so text and style stay untouched.
    if (!(cfg->dwFlags & kCfgRecordList))
        return 1;
    const uint32_t *list = RecordListOf<uint32_t>(cfg, value);
    // The first word is the number of codes that follow, so it is checked before any of them is
    // read.
    if (!list || list[0] < 1 || list[0] > kMaxListedCodes)
        return noLedLabel(cfg, text, size);
    const uint32_t record = list[1];
    if ((record >> 28) == 0xC || list[0] < 2) {
        cfg->dwLabelStyle = 0;
        return 0;
    }
    const uint32_t packed = list[2];
    const bool four = BitSizeOf(cfg) == BitSize::k32;
    const std::string order = OrderLetters(four, OrderIndex(cfg));
    uint32_t r = 0, g = 0, b = 0, w = 0;
    for (size_t j = 0; j < order.size(); ++j) {
        // The first colour sent sits in the top byte. With order GRB, 0x11223300 gives G 0x11, R
        // 0x22 and B 0x33, and the text 112233.
        const uint32_t byte = (packed >> (24 - 8 * j)) & 0xFF;
        switch (order[j]) {
        case 'R': r = byte; break;
        case 'G': g = byte; break;
        case 'B': b = byte; break;
        default: w = byte; break;
        }
    }
    cfg->dwLabelStyle = 24;
    // White has no place in an RGB fill, so a lit white channel gets plain white text on black.
    if (four && w != 0) {
        cfg->dwLabelTextColor = 0xFFFFFF;
        cfg->dwLabelFillColor = 0;
    } else {
        // Red goes in the low byte, and the text takes the complement: the example above fills
        // with 0x331122 and writes in 0xCCEEDD.
        cfg->dwLabelFillColor = r | g << 8 | b << 16;
        cfg->dwLabelTextColor = (255 - r) | (255 - g) << 8 | (255 - b) << 16;
    }
    return PutLabel(text, size, four ? number("%08X", packed) : number("%06X", packed >> 8));
}

} // namespace

// Percentages are cut, not rounded: 128 gives 50, and only 255 gives 100.
std::string ByteText(uint32_t byte, bool perCent)
{
    return perCent ? number("%u", (byte & 0xFF) * 100 / 255) : number("%02X", byte & 0xFF);
}

// Even fields hold a 4-bit current gain, odd ones a 12-bit value, so full scale is 15 or 4095.
std::string FieldText(uint32_t value, int field, bool perCent)
{
    if (field % 2 == 0)
        return perCent ? number("%u", (value & 0xF) * 100 / 15) : number("%01X", value & 0xF);
    return perCent ? number("%u", (value & 0xFFF) * 100 / 4095) : number("%03X", value & 0xFFF);
}

int32_t DataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    if (ColourMode(cfg) && BitSizeOf(cfg) != BitSize::k48)
        return colourLabel(cfg, value, text, size);
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return noLedLabel(cfg, text, size);
    const uint32_t code = label.code, kind = code >> 28;
    const bool perCent = PerCent(cfg);
    const bool four = BitSizeOf(cfg) == BitSize::k32;
    const std::string order = OrderLetters(four, OrderIndex(cfg));
    // The index comes from four bits and can exceed the order's length; it then falls back to the
    // first letter.
    auto suffix = [&](uint32_t index) {
        return std::string("_") + (index < order.size() ? order[index] : order[0]) + ":";
    };
    std::string out;
    int colour = 0;
    switch (kind) {
    case VoLED_Ctrl::kField48: {
        // Half the field number picks the colour and its parity picks gain or output: field 3 is
        // OUT with the order's second letter.
        const int f = int((code >> 12) & 0xF) % 6;
        out = std::string(f % 2 == 0 ? "CG" : "OUT") + order[size_t(f / 2) % order.size()] +
              number("%u", (code >> 16) & 0xFFF) + ":" + FieldText(code & 0xFFF, f, perCent);
        colour = f % 2 == 0 ? C1Colour(cfg) : C2Colour(cfg);
        break;
    }
    case VoLED_Ctrl::kLed: {
        // With order GRB, low bits 0x317F mean LED 3, second colour, value 7F: "D3_R:7F". Odd and
        // even LEDs alternate between the two data colours.
        const uint32_t unit = (code >> 12) & 0xFFFF;
        out = "D" + number("%u", unit) + suffix((code >> 8) & 0xF) + ByteText(code & 0xFF, perCent);
        colour = (unit & 1) ? DataColour(cfg) : Data2Colour(cfg);
        break;
    }
    // C1 and C2 bytes stay hexadecimal even when percentages are chosen.
    case VoLED_Ctrl::kC2:
        out = "C2" + suffix((code >> 8) & 0xF) + number("%02X", code & 0xFF);
        colour = C2Colour(cfg);
        break;
    case VoLED_Ctrl::kC1:
        out = "C1" + suffix((code >> 8) & 0xF) + number("%02X", code & 0xFF);
        colour = C1Colour(cfg);
        break;
    default:
        return noLedLabel(cfg, text, size);
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, out);
}

} // namespace LedCtrl
