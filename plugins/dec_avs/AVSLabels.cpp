/*
 * Turns one decoded AVSBus code into a label text and a palette colour. LabelOf splits the code
 * into kind, value and piece, picks a wording for that kind and hands it to made, which sets the
 * colour and copies the text out. The wording depends on two switches: the detail setting adds
 * field names, and the host's value-only flag takes them away again. Fields that were cut into
 * pieces are labelled with the bit range the piece covers. The name functions at the top mask
 * their argument, so they can be called with any value.
 */
#include "plugins/dec_avs/AVSLabels.h"

#include "plugins/dec_avs/AVSSettings.h"
#include "plugins/dec_avs/VoAVS.h"

#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

namespace AVS {

namespace {

const char *const kCommands[4] = {"Write&Commit", "Write&Hold", "Reserved", "Read"};
// Differs from the 1.x table only at code 2, which 2.0 defines as Commit.
const char *const kCommandsV20[4] = {"Write&Commit", "Write&Hold", "Commit", "Read"};
const char *const kGroups[2] = {"AVSBus", "mfrs."};
const char *const kSelects[2] = {"RailSel", "mfrs."};
const char *const kDataTypes[16] = {"Voltage Read/Write.", "Vout Transition Rate Read/Write", "Current Read",
                                    "Temperature Read", "Voltage Reset", "Power Mode Read/Write", "Reserved",
                                    "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved",
                                    "Reserved", "AVSBus Status Read/Write", "AVSBus Version Read"};
const char *const kCommitModes[16] = {"Single", "Rsv1", "Rsv2", "Rsv3", "Rsv4", "Rsv5", "Rsv6", "Rsv7",
                                      "Rsv8", "Rsv9", "Rsv10", "Rsv11", "Rsv12", "Rsv13", "Rsv14", "All"};
const char *const kResponses[4] = {"ACK", "Busy", "NAK", "Rsv"};

// Formats in the radix and style the host has chosen; width is the size of the field in bits, not
// in characters.
std::string valueText(const _PLUGINCFG *cfg, uint32_t v, int width)
{
    char text[256];
    FormatValueDefault(cfg->dwFlags, v, cfg->dwRadix, width, text, sizeof text);
    return text;
}

// The pattern must hold exactly two %s. A result longer than 319 characters is cut.
std::string printf2(const char *pattern, const std::string &a, const std::string &b)
{
    char text[320];
    std::snprintf(text, sizeof text, pattern, a.c_str(), b.c_str());
    return text;
}

std::string printf1(const char *pattern, const std::string &a)
{
    char text[320];
    std::snprintf(text, sizeof text, pattern, a.c_str());
    return text;
}

// Ends the labelled kinds: the return value is that of PutLabel, which LabelOf passes on.
int32_t made(_PLUGINCFG *cfg, int colour, const std::string &text, char *out, int32_t size)
{
    SetPaletteLabel(cfg, colour);
    return PutLabel(out, size, text);
}

// Writes a text but returns 0, which tells the host that there is no label to draw, and clears the
// label style as well.
int32_t idle(_PLUGINCFG *cfg, char *out, int32_t size, const char *text)
{
    PutLabel(out, size, text);
    cfg->dwLabelStyle = 0;
    return 0;
}

} // namespace

const char *CommandName(uint32_t v) { return kCommands[v & 3]; }
const char *CommandNameV20(uint32_t v) { return kCommandsV20[v & 3]; }
const char *GroupName(uint32_t v) { return kGroups[v & 1]; }
// Only bit 0 counts, so 2 would come back as RailSel; callers check for v <= 1 before they use the
// name.
const char *SelectName(uint32_t v) { return kSelects[v & 1]; }
const char *DataTypeName(uint32_t v) { return kDataTypes[v & 0xF]; }
// The 2.0 table is the 1.x one except for type 15, so a single entry is replaced here.
const char *DataTypeNameV20(uint32_t v) { return (v & 0xF) == 15 ? "AVSBus Configuration Read" : kDataTypes[v & 0xF]; }
const char *CommitModeName(uint32_t v) { return kCommitModes[v & 0xF]; }
const char *ResponseName(uint32_t v) { return kResponses[v & 3]; }

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const bool detail = Detail(cfg);
    if (cfg->dwFlags & kCfgRecordList) {
        // A count n, then the n - 1 codes under one drawn label.
        const uint32_t *list = reinterpret_cast<const uint32_t *>(uintptr_t(value));
        // The pointer and the count are checked before any code is read. The count includes
        // itself, which is why the limit is one above kMaxListedCodes; a count of 1 means no codes
        // and skips the loop.
        if (!list || list[0] < 1 || list[0] > kMaxListedCodes + 1)
            return NoLabel(text, size);
        // A single code of the no-label kind turns the whole group into IDLE.
        for (uint32_t i = 1; i < list[0]; ++i)
            if (KindOf(list[i]) == kNoLabel)
                return idle(cfg, text, size, "IDLE");
        // A list gets a colour and a return of 1 but no text of its own.
        SetPaletteLabel(cfg, detail ? 1 : 0);
        return 1;
    }
    const uint32_t code = uint32_t(value);
    const bool compact = (cfg->dwFlags & kCfgValueOnly) != 0;
    // Names appear only with the detail setting on and the value-only flag off; otherwise most
    // kinds show the bare number.
    const bool named = detail && !compact;
    const uint32_t v = ValueOf(code), piece = PieceOf(code);
    auto fmt = [&](uint32_t x, int width) { return valueText(cfg, x, width); };
    // Gives "Read(value)" when names are wanted and the value alone when not.
    auto nameOr = [&](const char *name, uint32_t x, int width) {
        return named ? printf2("%s(%s)", name, fmt(x, width)) : fmt(x, width);
    };
    switch (KindOf(code)) {
    case kIdle: return made(cfg, ColourIndex(cfg, kColStartCode), compact ? "IDLE" : "All 1's (IDLE)", text, size);
    case kSingleBit: return made(cfg, 6, named ? std::string("0b") : fmt(v, 4), text, size);
    case kStatus:
        return made(cfg, ColourIndex(cfg, kColStatus), named ? printf1("STATUS RESPONSE(%s)", fmt(v, 5)) : fmt(v, 5),
                    text, size);
    case kStartCode: {
        const int colour = ColourIndex(cfg, kColStartCode);
        if (!IsV20(cfg))
            return made(cfg, colour, named ? std::string("Start Code") : fmt(v, 2), text, size);
        // In 2.0 this kind covers two fields. Without kTarget it is the start code itself; with
        // it, the low four bits are the target address, and 15 is shown as the broadcast address.
        if (!(code & kTarget))
            return made(cfg, colour, named ? "StartCode" : "00", text, size);
        const uint32_t address = v & 0xF;
        if (!named)
            return made(cfg, colour, fmt(v, 4), text, size);
        return made(cfg, colour,
                    address == 15 ? printf1("TgtAddr=Bcast(%s)", fmt(address, 4)) : printf1("TgtAddr=%s", fmt(address, 4)),
                    text, size);
    }
    case kSlaveAck: {
        const int colour = ColourIndex(cfg, kColSlaveAck);
        // The same kind carries either a seven-bit prefix or the two-bit acknowledge, told apart
        // by kPrefix.
        if (code & kPrefix)
            return made(cfg, colour, named ? printf1("PFX(%s)", fmt(v & 0x7F, 7)) : fmt(v, 7), text, size);
        return made(cfg, colour, named ? printf1("Slave Ack(%s)", fmt(v, 2)) : fmt(v, 2), text, size);
    }
    case kSelect: {
        const int colour = ColourIndex(cfg, kColSelect);
        // Piece 0 is the undivided four-bit field, pieces 1 and 2 its upper and lower halves.
        // Names exist for 0 and 1 alone, so a larger value is shown as a number.
        if (piece == 0)
            return made(cfg, colour, v <= 1 ? nameOr(SelectName(v), v, 4) : fmt(v, 4), text, size);
        return made(cfg, colour, named ? printf2("Sel%s=%s", piece == 1 ? "[3:2]" : "[1:0]", fmt(v, 2)) : fmt(v, 2),
                    text, size);
    }
    case kReserved21:
        return made(cfg, 6, named ? printf1("Reserved_21(%s)", fmt(v, 21)) : fmt(v, 21), text, size);
    case kReservedData: {
        if (piece == 0)
            return made(cfg, 6, named ? printf1("Reserved_16(%s)", fmt(v, 16)) : fmt(v, 16), text, size);
        // The 16 bits are cut as 5 + 7 + 4, highest bits first, and the widths on the next line
        // must follow the same cut.
        const char *range = piece == 1 ? "[15:11]" : piece == 2 ? "[10:4]" : piece == 3 ? "[3:0]" : "";
        const int width = piece == 1 ? 5 : piece == 2 ? 7 : 4;
        return made(cfg, 6, named ? printf2("R16%s=%s", range, fmt(v, width)) : fmt(v, width), text, size);
    }
    case kReserved: {
        const uint32_t sub = SubKindOf(code);
        // The reserved kind is shared by fields of several lengths; the sub-kind tells them apart.
        if (sub == kMarker) {
            char t[16];
            // A marker is one bit and is printed as a plain digit whatever the radix, "M(1)" or
            // "1".
            std::snprintf(t, sizeof t, named ? "M(%d)" : "%d", int(v & 1));
            return made(cfg, 6, t, text, size);
        }
        if (sub == kR11 && piece != 0) {
            // Eleven bits arrive as 7 + 4.
            const int width = piece == 1 ? 7 : 4;
            return made(cfg, 6, named ? printf2("R11%s=%s", piece == 1 ? "[10:4]" : "[3:0]", fmt(v, width)) : fmt(v, width),
                        text, size);
        }
        if (sub == kR27 && piece != 0) {
            static const char *const ranges[6] = {"", "[26:25]", "[24:18]", "[17:11]", "[10:4]", "[3:0]"};
            // Entries 1 to 5 add up to 27 bits: 2 + 7 + 7 + 7 + 4.
            static const int widths[6] = {7, 2, 7, 7, 7, 4};
            // A piece number beyond the tables uses entry 0, which has no range text.
            const uint32_t p = piece <= 5 ? piece : 0;
            return made(cfg, 6, named ? printf2("R27%s=%s", ranges[p], fmt(v, widths[p])) : fmt(v, widths[p]), text,
                        size);
        }
        // Reached by undivided fields; a sub-kind other than the three tested is labelled as the
        // five-bit one.
        const char *name = sub == kR11 ? "Reserved_11" : sub == kR27 ? "Reserved_27" : sub == kR1 ? "Reserved_1" : "Reserved_5";
        const int width = sub == kR11 ? 11 : sub == kR27 ? 27 : sub == kR1 ? 1 : 5;
        return made(cfg, 6, named ? printf2("%s(%s)", name, fmt(v, width)) : fmt(v, width), text, size);
    }
    case kCheck: {
        const bool wrong = (code & kMismatch) != 0;
        const std::string bits = fmt(v & 7, 3);
        // Tests compact and not named, so a failed check is spelled out even when the detail
        // setting is off. The colour marks the failure in both forms.
        return made(cfg, wrong ? 14 : 11, compact ? bits : printf1(wrong ? "CRC ERR = %s" : "CRC = %s", bits), text,
                    size);
    }
    case kGroup:
        return made(cfg, ColourIndex(cfg, kColGroup), v <= 1 ? nameOr(GroupName(v), v, 1) : fmt(v, 1), text, size);
    case kDataType:
        return made(cfg, ColourIndex(cfg, kColType), nameOr(DataTypeName(v), v, 4), text, size);
    case kData: {
        // Two cuts of the same 16 bits share this table: pieces 1 to 3 are 5 + 7 + 4 and pieces 4
        // to 6 are 2 + 7 + 7.
        static const char *const ranges[7] = {"", "[15:11]", "[10:4]", "[3:0]", "[15:14]", "[13:7]", "[6:0]"};
        static const int widths[7] = {16, 5, 7, 4, 2, 7, 7};
        const int colour = ColourIndex(cfg, kColData);
        // Piece 7 has no table entry and is shown like the undivided word; without this test it
        // would index past the end of both arrays.
        if (piece == 0 || piece == 7)
            return made(cfg, colour, fmt(v, 16), text, size);
        return made(cfg, colour, named ? printf2("CD%s=%s", ranges[piece], fmt(v, widths[piece])) : fmt(v, widths[piece]),
                    text, size);
    }
    case kCommand: return made(cfg, ColourIndex(cfg, kColCommand), nameOr(CommandName(v), v, 2), text, size);
    default: return idle(cfg, text, size, "Idle");
    }
}

} // namespace AVS
