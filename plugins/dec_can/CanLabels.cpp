/*
 * Turns one decoded CAN record into the text and colour of its label, and names the input
 * channels. CanDataConv accepts either a bare kind or a list of kind and value, starts from the
 * short label in kKinds, appends the formatted value and lets the kind or an error bit choose the
 * colour. Settings are read from a converted copy, while the resulting label style goes into the
 * caller's block.
 */
#include "plugins/dec_can/CanLabels.h"

#include "plugins/dec_can/CanRecords.h"
#include "plugins/dec_can/CanSettings.h"

#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

using namespace CanRec;

namespace {

// Gray-coded stuff count to the count.
const uint32_t kGrayToCount[8] = {0, 1, 3, 2, 7, 6, 4, 5};

std::string formatted(const _PLUGINCFG *cfg, uint32_t value, uint32_t radix, int bits)
{
    char text[130] = {};
    FormatValueDefault(cfg->dwFlags, value, radix, bits, text, 129);
    return text;
}

} // namespace

int32_t CanDataConv(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size)
{
    // The layout conversion works on a copy so that the caller's block keeps its own layout; read
    // the source and colour index from the copy, not from cfg.
    _PLUGINCFG copy = *cfg;
    Can::ConvertOlderLayout(&copy);
    std::string label;
    uint32_t colourKind;
    if (!(cfg->dwFlags & kCfgRecordList) || !RecordListOf<uint32_t>(cfg, code)) {
        const uint32_t c = uint32_t(code);
        // Here the code itself is the kind. The test uses all 64 bits, so 0x100000004 falls back
        // to row 0 instead of passing as kind 4.
        const bool known = code < kKindCount;
        label = kKinds[known ? c : 0].label;
        colourKind = known ? c : 0;
    } else {
        const uint32_t *list = RecordListOf<uint32_t>(cfg, code);
        const uint32_t count = list[0];
        if (count < 1 || count > kMaxListedCodes)
            return NoLabel(text, size);
        const uint32_t kind = list[1];
        // A list of one entry carries only the kind, and its value counts as 0.
        const uint32_t value = count >= 2 ? list[2] : 0;
        const bool valueOnly = (cfg->dwFlags & kCfgValueOnly) != 0;
        const bool known = kind < kKindCount;
        label = valueOnly ? std::string() : std::string(kKinds[known ? kind : 0].label);
        colourKind = known ? kind : 0;
        const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
        const auto put = [&](const std::string &v) {
            if (!valueOnly)
                label += ":";
            label += v;
        };
        switch (kind) {
        case kUnknown:
            label = kInfoTexts[kInfoBreakUnknown];
            colourKind = kStuffError;
            break;
        case kBaseId: put(formatted(cfg, value, radix, 11)); break;
        case kExtId: put(formatted(cfg, value, radix, 18)); break;
        case kData:
        case kDataNext: put(formatted(cfg, value, radix, 8)); break;
        case kDlc: put(formatted(cfg, value, kRadixDec, 4)); break;
        case kCrc:
        case kCrc17:
        case kCrc21: {
            // Bits 29-30 select the width: 0xA0001234 gives index 1, so 17 bits, the CRC 0x1234
            // and, with bit 31 set, the error colour.
            static const int kWidths[4] = {15, 17, 21, 15};
            put(formatted(cfg, value & 0x1FFFFFFFu, kRadixHex, kWidths[(value >> 29) & 3]));
            colourKind = (value & kCrcFailed) ? kStuffError : kCrc;
            break;
        }
        case kEdlR0:
        case kBrs:
        case kEsi:
            put(formatted(cfg, value, radix, 1));
            colourKind = kIde;
            break;
        case kStuffCount:
            // Bit 0 is parity and is shifted out: 1101 leaves Gray 110, index 6, which is count 4.
            put(formatted(cfg, kGrayToCount[(value >> 1) & 7], kRadixHex, 3));
            colourKind = kIde;
            break;
        case kCrcDel:
        case kAckDel:
        case kOverload:
        case kOverloadDel: break;
        case kAck:
            // With the Tx source a flagged ACK keeps its normal colour.
            if (Can::SourceOf(&copy) != Can::kTx && (value & kAckError))
                colourKind = kStuffError;
            put(formatted(cfg, value, radix, 1));
            break;
        case kEof:
            // Only a dominant EOF changes the colour; value 2, a dominant ACK delimiter alone,
            // keeps the EOF colour.
            if (value & 1)
                colourKind = kStuffError;
            break;
        case kActiveError:
            label = kInfoTexts[kInfoActive];
            colourKind = kStuffError;
            break;
        case kPassiveError:
            label = kInfoTexts[kInfoPassive];
            colourKind = kStuffError;
            break;
        case kErrorDel:
            label = kInfoTexts[kInfoErrorDel];
            colourKind = kStuffError;
            break;
        default: put(formatted(cfg, value, radix, 1)); break;
        }
    }
    PutLabel(text, size, label);
    const int slot = kKinds[colourKind < kKindCount ? colourKind : 0].slot;
    // Kinds without a colour slot clear the label style and return 0, though their text is already
    // written.
    if (slot < 0) {
        cfg->dwLabelStyle = 0;
        return 0;
    }
    SetPaletteLabel(cfg, Can::ColourIndex(&copy, slot), 24);
    return 1;
}

bool CanChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const kNames[4][2] = {{"CAN_H", "CAN_L"}, {"CAN_H", ""}, {"CAN_L", ""}, {"Tx", ""}};
    if (index < 0 || index > 255) {
        NoLabel(text, size);
        return false;
    }
    // Rows follow the source number and columns the input index, so input 1 of the pair on channel
    // 3 reads "3 CAN_L". From index 2 on, only the channel number is shown.
    const char *name = index < 2 ? kNames[Can::SourceOf(cfg)][index] : "";
    char t[64];
    std::snprintf(t, sizeof t, "%d %s", cfg->iChannelMap[index], name);
    PutLabel(text, size, t);
    return true;
}
