/*
 * Turns one stored record into the text and colour of its waveform label, and an input index into
 * a channel name. DataConv looks up the record list behind the host's value, checks its length and
 * lets FormatLabel choose the text and the kind; the kind then picks the palette colour through
 * KindSlot and SlotColour. When there is no list, the value itself is taken as a lone code.
 */
#include "plugins/dec_lpc/LpcLabels.h"

#include "plugins/dec_lpc/LpcSettings.h"
#include "plugins/dec_lpc/LpcText.h"

#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>

namespace Lpc {

namespace {

// In the order of the Input enum, which is also the order of iChannelMap.
constexpr const char *kSignalNames[kInputs] = {"LCLK", "LFRAME#", "LAD[0]", "LAD[1]", "LAD[2]", "LAD[3]"};

} // namespace

// Sets text and kind on every path, also when it returns false.
bool FormatLabel(const _PLUGINCFG *cfg, const uint32_t *list, uint32_t lone, std::string *text, uint32_t *kind)
{
    if (!list) {
        *kind = lone;
        if (lone == kIdle) {
            *text = "IDLE";
            return false;
        }
        *text = KindName(lone);
        // STOP (8) gets a label as a lone code; a code above IDLE gets an empty text and false.
        return lone < kIdle;
    }
    // {entries, kind, count, values...}: only the entries the host counted are read.
    const uint32_t entries = list[0];
    *kind = list[1];
    if (*kind == kIdle) {
        *text = "IDLE";
        return false;
    }
    if (*kind >= kKindCount || *kind == kStop) {
        *text = KindName(*kind);
        return false;
    }
    // entries counts the words after list[0], so kind and count take two of them. With entries 3
    // and a count of 5, only 3 - 2 = 1 value is read.
    const uint32_t count = entries >= 2 ? list[2] : 0;
    const uint32_t values = entries >= 2 ? (count < entries - 2 ? count : entries - 2) : 0;
    const uint32_t first = values ? list[3] : 0;
    // The low half of the value is the cycle kind: 2 gives "Mem Rd".
    if (*kind == kCycleType) {
        *text = CycleShortName(int(first & 0xFFFF));
        return true;
    }
    const bool shortLabel = cfg->dwFlags & kCfgValueOnly;
    std::string out;
    if (!shortLabel) {
        // The brackets hold the high half of the first value: a START value of 0x00020006 gives
        // "START(2)".
        char head[48];
        std::snprintf(head, sizeof head, "%s(%u)", KindName(*kind), first >> 16);
        out = head;
    }
    // START and TAR show no digits, so with the value-only flag their text is empty.
    if (*kind != kStart && *kind != kTar) {
        if (!shortLabel)
            out += ": ";
        const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
        char digit[40];
        // DATA nibbles 5, A are written as A, 5; ADDR nibbles 1, 2, 3, 4 keep their order.
        for (uint32_t k = 0; k < values; ++k) {
            // DATA shows its byte's high nibble first.
            const uint32_t nibble = list[3 + (*kind == kData ? values - 1 - k : k)];
            FormatValueDefault(cfg->dwFlags, nibble & 0xF, radix, 4, digit, sizeof digit);
            out += digit;
        }
    }
    *text = out;
    return true;
}

int32_t DataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const uint32_t *list = RecordListOf<uint32_t>(cfg, value);
    // FormatLabel reads list[1] unconditionally, so a list without entries must stop here.
    if (list && (list[0] < 1 || list[0] > kMaxListedCodes)) {
        cfg->dwLabelStyle = 0;
        return NoLabel(text, size);
    }
    std::string label;
    uint32_t kind = 0;
    if (!FormatLabel(cfg, list, uint32_t(value), &label, &kind)) {
        cfg->dwLabelStyle = 0;
        PutLabel(text, size, label);
        return 0;
    }
    SetPaletteLabel(cfg, SlotColour(cfg, KindSlot(kind)));
    return PutLabel(text, size, label);
}

bool ChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (index < 0 || index >= kInputs) {
        NoLabel(text, size);
        return false;
    }
    // Input 1 mapped to channel 4 reads "4 LFRAME#".
    char t[64];
    std::snprintf(t, sizeof t, "%d %s", cfg->iChannelMap[index], kSignalNames[index]);
    PutLabel(text, size, t);
    return true;
}

} // namespace Lpc
