// The label and colour of one I3C record, in the long form or the host's short (value-only) form.
#include "plugins/framework/engines/i3c/I3cAnalysis.h"
#include "plugins/framework/engines/i3c/I3cCccTable.h"

#include <cstdio>

namespace i3c {

namespace {

// Turns one record, an int32 array whose first element counts the words after it, into a display
// label and a colour number. FormatRecordLabel first handles the two lane modes, which read word 1
// in their own way, then switches on word 1 as the record type. Word 2 marks an error, and words 4
// and 5 carry the value. Ordinary records take their colour through slotColour, which the error
// colour 14 can override for selected types. Types the switch does not know go to
// FormatOtherRecord.
int slotColour(const PluginSettingsV2 &s, int slot)
{
    // With layout version 0 the stored field for slot 9 is not consulted and the field's default
    // is used instead. The other slots are read from the settings whatever the version.
    if (slot == 9 && LayoutVersion(s.wDecoderFlags) == 0)
        return int(kColourSlotField[9].Default());
    return int(kColourSlotField[slot].Get(&s));
}

// Only the low eight bits are formatted, so 0x17E comes out as 7E in hexadecimal. A negative
// result from FwFormatValue falls back to two hexadecimal digits, and the final copy is cut to the
// caller's buffer.
void formatted(uint32_t v, uint32_t radix, char *out, size_t size)
{
    char t[64] = {};
    if (FwFormatValue(v & 0xFF, radix, 8, t, sizeof t) < 0)
        std::snprintf(t, sizeof t, "%02X", v & 0xFF);
    std::snprintf(out, size, "%s", t);
}

} // namespace

// Returns 0 and leaves text and colour alone for a null record or a size of zero or less;
// otherwise it returns 1. Both outputs are written without a null check, so the caller must pass
// valid pointers.
int32_t cJxI3CAnalysis::FormatRecordLabel(const PluginSettingsV2 &s, const int32_t *record, char *text, int32_t size,
                                          int32_t *colour)
{
    if (!record || size <= 0)
        return 0;
    const int32_t n = record[0];
    // Only the words the record counts are read; a word not passed counts as 0.
    const auto word = [&](int k) -> uint32_t { return (k >= 1 && k <= n) ? uint32_t(record[k]) : 0u; };
    const bool shortForm = s.dwFlags & kCfgValueOnly;
    const size_t cap = size_t(size);
    const uint32_t first = word(1) & kLow24;

    // This lane packs its state into word 1: bits 0-1 are the phase and bit 8 is the read flag.
    // 0x101 is phase 1 with read set, giving "Open-Drain (Read)", or "OD (R)" in the short form,
    // in colour 9. Phase 3 leaves text and colour as the caller set them. The test comes before
    // the direction lane, so it wins if both flags are set.
    if (s.wDecoderFlags & kFlagDriveLane) {
        const uint32_t phase = first & 3;
        const bool read = first & 0x100;
        switch (phase) {
        case 0: std::snprintf(text, cap, "Idle"); *colour = 15; break;
        case 1:
            std::snprintf(text, cap, "%s", read ? (shortForm ? "OD (R)" : "Open-Drain (Read)")
                                                : (shortForm ? "OD (W)" : "Open-Drain (Write)"));
            *colour = read ? 9 : 2;
            break;
        case 2:
            std::snprintf(text, cap, "%s", read ? (shortForm ? "PP (R)" : "Push-Pull (Read)")
                                                : (shortForm ? "PP (W)" : "Push-Pull (Write)"));
            *colour = read ? 5 : 4;
            break;
        default: break;
        }
        return 1;
    }
    // Here the whole masked word is compared, and values other than 0 and 1 leave the outputs
    // untouched.
    if (s.wDecoderFlags & kFlagDirectionLane) {
        if (first == 0) {
            std::snprintf(text, cap, "WRITE");
            *colour = 2;
        } else if (first == 1) {
            std::snprintf(text, cap, "READ");
            *colour = 4;
        }
        return 1;
    }

    const uint32_t type = first;
    if (type == kIdle) {
        std::snprintf(text, cap, "Idle");
        *colour = 15;
        return 1;
    }
    // A set bit in word 2 is enough to count as an error; which bit it is makes no difference to
    // the label.
    const bool error = (word(2) & kLow24) != 0;
    const uint32_t v = word(4) & kLow24, v2 = word(5) & kLow24;
    // The second argument says whether this type may show the error colour. With false, the slot's
    // own colour stays even when word 2 reports an error.
    const auto slot = [&](int k, bool errorColour) { *colour = (errorColour && error) ? 14 : slotColour(s, k); };
    const uint32_t radix = s.dwRadix;
    char a[64] = {};
    switch (type) {
    case kUnknown: std::snprintf(text, cap, "Unknown"); *colour = 14; break;
    case kStart: std::snprintf(text, cap, "%s", shortForm ? "S" : "START"); slot(0, false); break;
    case kRestart: std::snprintf(text, cap, "%s", shortForm ? "Sr" : "Repeated START"); slot(0, false); break;
    case kStop: std::snprintf(text, cap, "%s", shortForm ? "P" : "STOP"); slot(0, false); break;
    case kHdrRestart: std::snprintf(text, cap, "HDR RESTART"); slot(7, false); break;
    case kHdrExit: std::snprintf(text, cap, "HDR EXIT"); slot(8, false); break;
    case kRnw:
        if (shortForm)
            std::snprintf(text, cap, "%d", int(v & 1));
        else
            std::snprintf(text, cap, "%s (%d)", "RnW", int(v & 1));
        slot(5, true);
        break;
    case kTbit:
        if (shortForm)
            std::snprintf(text, cap, "%d", int(v & 1));
        else
            std::snprintf(text, cap, "T (%d)", int(v & 1));
        slot(6, true);
        break;
    case kAck:
        std::snprintf(text, cap, "%s", (v & 1) ? (shortForm ? "N" : "NACK") : (shortForm ? "A" : "ACK"));
        slot(1, false);
        break;
    case kLegacyAddress: case kI3cAddress: case kBroadcast: case kHotJoin:
        // The value is the address byte as sent, with the read bit in bit 0, so 0xFC is shown as
        // address 7E.
        formatted((v >> 1) & 0x7F, radix, a, sizeof a);
        if (shortForm)
            std::snprintf(text, cap, "%s", a);
        else if (type == kBroadcast)
            std::snprintf(text, cap, "%s %s (Broadcast)", "Address", a);
        else if (type == kHotJoin)
            std::snprintf(text, cap, "%s %s (Hot-Join)", "Address", a);
        else
            std::snprintf(text, cap, "%s %s", "Address", a);
        // Legacy and Hot-Join addresses keep the slot colour even when an error is flagged.
        slot(2, type == kI3cAddress || type == kBroadcast);
        break;
    case kData: case kDefiningByte:
        // Data bytes are always hexadecimal and never in the error colour.
        std::snprintf(text, cap, "%02X", v & 0xFF);
        slot(4, false);
        break;
    case kCcc: {
        formatted(v, radix, a, sizeof a);
        // The debug bit in the settings selects how the code is looked up, and the entry's kind
        // then selects the wording. An entry that is neither broadcast nor direct shows its long
        // name.
        const CccEntry &e = GetCccEntry(int(v & 0xFF), s.dwSettings[0] & kWord0MipiDebug);
        if (shortForm)
            std::snprintf(text, cap, "%s", a);
        else if (e.kind == kCccBroadcast)
            std::snprintf(text, cap, "%s %s (%s)", "Broadcast", e.shortName, a);
        else if (e.kind == kCccDirect)
            std::snprintf(text, cap, "%s %s (%s)", "Direct", e.shortName, a);
        else
            std::snprintf(text, cap, "%s (%s)", e.longName, a);
        slot(3, true);
        break;
    }
    case kPid: {
        // The cast applies before the shift, so the upper 24 bits survive it. 0x123456 and
        // 0x789ABC make 123456789ABC.
        const unsigned long long pid = (unsigned long long)v << 24 | v2;
        if (shortForm)
            std::snprintf(text, cap, "%llX", pid);
        else
            std::snprintf(text, cap, "PID (%llX)", pid);
        slot(4, false);
        break;
    }
    case kBcr: case kDcr:
        if (shortForm)
            std::snprintf(text, cap, "%02X", v);
        else
            std::snprintf(text, cap, type == kBcr ? "BCR (%02X)" : "DCR (%02X)", v);
        slot(4, false);
        break;
    case kDynamicAddress:
        // Bit 0 is the parity and the bits above it the address: 0x13 gives "09 / 1".
        if (shortForm)
            std::snprintf(text, cap, "%02X / %d", v >> 1, int(v & 1));
        else
            std::snprintf(text, cap, "Addr (%02X) / Parity (%d)", v >> 1, int(v & 1));
        slot(4, true);
        break;
    case kDdrPreamble: case kDdrParity:
        std::snprintf(a, sizeof a, "%X", v & 3);
        if (shortForm)
            std::snprintf(text, cap, "%s", a);
        else
            std::snprintf(text, cap, type == kDdrPreamble ? "PRE (%s)" : "PAR (%s)", a);
        if (type == kDdrPreamble)
            slot(9, false);
        else
            slot(6, true);
        break;
    case kDdrCommand: case kDdrData: case kDdrBroadcastCommand: case kDdrDirectCommand: case kDdrCccWord:
    case kDdrCccData:
        std::snprintf(text, cap, "%04X", v & 0xFFFF);
        slot(4, false);
        break;
    case kDdrCrc: case kDdrCccCrc:
        // The ten stored bits move to the top of a 16-bit word, so 0x2AA is shown as AA80, the
        // same digits the report prints as two bytes.
        std::snprintf(a, sizeof a, "%04X", ((v & 0x3FF) << 6) & 0xFFFF);
        if (shortForm)
            std::snprintf(text, cap, "%s", a);
        else
            std::snprintf(text, cap, "CRC (%s)", a);
        slot(4, true);
        break;
    case kTerCommand: case kTerData: case kTerBroadcastCommand: case kTerDirectCommand: case kTerCccWord:
    case kTerCccData:
        // Sixteen data bits sit above two parity bits: 0x48D1 splits into 1234 and parity 1.
        if (shortForm)
            std::snprintf(text, cap, "%04X / %X", (v >> 2) & 0xFFFF, v & 3);
        else
            std::snprintf(text, cap, "%04X / PAR(%X)", (v >> 2) & 0xFFFF, v & 3);
        slot(4, false);
        break;
    case kTargetReset: std::snprintf(text, cap, "Target Reset Pattern"); slot(8, false); break;
    default:
        // The whole record is handed over, with the caller's own buffer and colour, so that method
        // fills in both outputs itself.
        FormatOtherRecord(s, record, text, size, colour);
        break;
    }
    return 1;
}

} // namespace i3c
