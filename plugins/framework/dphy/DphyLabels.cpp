// The waveform labels of the D-PHY low-power records: a text and a palette colour per record,
// HS records as their lane bytes.
#include "plugins/framework/dphy/DphyLpDecoder.h"

#include "plugins/framework/export/PutText.h"
#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

namespace {

using namespace Dphy;

constexpr int kFixed = 0x100; // a selector with this bit is a palette index, else a colour nibble

struct LabelRow {
    const char *text;
    int colour;
    int bits; // 0: no value appended
};

// Indexed directly by the record kind, so the row order must follow the kind numbers and a new
// kind needs its row at its own number.
const LabelRow kLabels[25] = {
    {"SOT(LP)", kColSot, 0},      // 0
    {"DI ", kColDi, 8},           // 1
    {"WC ", kColWc, 16},          // 2
    {"", kColData, 8},            // 3
    {"ECC ", kFixed | 11, 8},     // 4
    {"CRC ", kFixed | 11, 16},    // 5
    {"Mark-", kColEot, 1},        // 6
    {"Idle", kFixed | 15, 0},     // 7
    {"SOT(HS)", kColSot, 0},      // 8
    {"", kColSot, 0},             // 9
    {"", kColSot, 0},             // 10
    {"ESC Mode", kColMode, 0},    // 11
    {"BTA", kColMode, 0},         // 12
    {"RAR", kColEscape, 0},       // 13
    {"LPDT", kColEscape, 0},      // 14
    {"Undefined ", kColEscape, 8}, // 15
    {"ULPS", kColEscape, 0},      // 16
    {"", kColSot, 0},             // 17
    {"TE", kColEscape, 0},        // 18
    {"ACK", kColEscape, 0},       // 19
    {"", kColSot, 0},             // 20
    {"ECC ", kFixed | 14, 8},     // 21
    {"CRC ", kFixed | 14, 16},    // 22
    {"", kColDcs, 8},             // 23
    {"BTA (N)", kColMode, 0},     // 24
};

// The value is cut to its width first. An ECC error record, for one, carries the expected byte
// above the received one, and only the received byte is to appear in the label.
std::string formatted(const _PLUGINCFG *cfg, uint32_t value, int bits)
{
    // A shift by 32 would be undefined, and a full word needs no mask.
    if (bits < 32)
        value &= (1u << bits) - 1;
    const uint32_t radix = cfg->dwRadix == 4 ? 0 : cfg->dwRadix; // labels show no ASCII
    char t[128];
    FormatValueDefault(cfg->dwFlags, value, radix, bits, t, sizeof t);
    return t;
}

int colourOf(const _PLUGINCFG *cfg, int selector)
{
    // kFixed | 11 is 0x10B and gives palette entry 11; a selector without the bit is looked up in
    // the block's colours.
    return (selector & kFixed) ? (selector & 0xFF) : ColourIndex(cfg, selector);
}

} // namespace

// Returns the palette colour, or -1 when there is no label. Raw bytes are handled first, then HS
// records, and what remains is looked up in kLabels. An idle record still gets its text; the
// caller learns of it through *idle.
int DphyLpDecoder::FormatLabel(const _PLUGINCFG *cfg, uint32_t kindWord, uint32_t value, std::string *text,
                               bool *idle) const
{
    text->clear();
    *idle = false;
    if (!(cfg->dwFlags & kCfgRecordList))
        return -1;
    const bool hs = kindWord & kHsBit;
    const uint32_t kind = kindWord & kKindMask;
    const int lanes = SingleLine(cfg) ? 1 : int(LaneNibble(cfg) % 4) + 1;
    // Only the raw byte label uses this width: 8 bits in low power, 8 per lane in HS, so three
    // lanes give 24.
    const int bits = hs ? 8 * lanes : (kind == kWc || kind == kCrc || kind == kCrcError) ? 16 : kind == kMark ? 1 : 8;
    if (kind == kIdle)
        *idle = true;
    if (kind == kRawByte) {
        *text = formatted(cfg, value, bits);
        return (ModeWord(cfg) & kModePacket) ? 14 : ColourIndex(cfg, kColData);
    }
    // The kind tested here is that of lane 0; the kinds of the other lanes sit above it in the
    // word and do not change the label.
    if (hs) {
        if (kind == kHsSync) {
            *text = "HS Sync " + formatted(cfg, value & 0xFF, 8);
            return ColourIndex(cfg, kColSot);
        }
        // Lane 0 is the low byte of the value and comes first in the text.
        for (int j = 0; j < lanes; ++j)
            *text += formatted(cfg, (value >> (8 * j)) & 0xFF, 8) + " ";
        return ColourIndex(cfg, kColData);
    }
    if (kind >= sizeof kLabels / sizeof kLabels[0])
        return -1;
    const LabelRow &row = kLabels[kind];
    *text = row.text;
    if (row.bits)
        *text += formatted(cfg, value, row.bits);
    return colourOf(cfg, row.colour);
}

// A listed record is a count followed by that many codes: the kind word, then the value, which is
// read as 0 when only the kind is there. Without a list, or with a count out of range, the label
// is empty and the colour -1. Returns 1 only for a record that has a label and is not idle.
int32_t DphyLpDecoder::DataConv(_PLUGINCFG *cfg, uint64_t codeGroup, char *text, int32_t size) const
{
    uint32_t kindWord = 0, value = 0;
    bool listed = false;
    if (const uint32_t *list = RecordListOf<uint32_t>(cfg, codeGroup)) {
        if (list[0] >= 1 && list[0] <= kMaxListedCodes) {
            kindWord = list[1];
            value = list[0] >= 2 ? list[2] : 0;
            listed = true;
        }
    }
    std::string label;
    bool idle = false;
    const int colour = listed ? FormatLabel(cfg, kindWord, value, &label, &idle) : -1;
    if (text && size > 0)
        PutText(text, size, label);
    SetPaletteLabel(cfg, colour);
    return colour < 0 || idle ? 0 : 1;
}
