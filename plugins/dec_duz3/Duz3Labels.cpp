// The waveform labels of the DUZ3 records: text, colour index and whether the record is an Idle.
#include "plugins/dec_duz3/Duz3Decoder.h"

#include "plugins/framework/format/ValueFormat.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

using namespace Duz3;

namespace {

// Turns a stored record code into display text, a colour and an idle flag. MakeLabel reloads the
// settings, wraps the caller's buffer in a LabelCtx and hands the code to the SVD or the SVT
// table, whichever line the settings show. Each table splits the code into its kind bits and the
// remaining value, then writes through the context, which settles long or short form and number
// formatting in one place. A code must therefore come from the state machine of the line being
// shown.
struct LabelCtx {
    const _PLUGINCFG *cfg;
    bool shortForm;
    char *text;
    int32_t size;

    // Radix setting 4 is handed to the formatter as 0, and a width below 1 is raised to 1, which
    // protects the callers that derive the width from the value itself.
    std::string v(uint32_t value, int bits) const
    {
        char t[64];
        const uint32_t radix = cfg->dwRadix == 4 ? 0 : cfg->dwRadix;
        FormatValueDefault(cfg->dwFlags, value, radix, bits < 1 ? 1 : bits, t, sizeof t);
        return t;
    }
    // With a null buffer or a size of zero or less nothing is written, though the caller still
    // gets colour and idle flag. Text that is too long is cut to size - 1 characters and stays
    // terminated.
    void put(const char *s) const
    {
        if (text && size > 0)
            std::snprintf(text, size_t(size), "%s", s);
    }
    // The long form through `format` (one %s for the value), the short form the value alone.
    void value(const char *format, uint32_t value, int bits) const
    {
        const std::string t = v(value, bits);
        if (shortForm) {
            put(t.c_str());
            return;
        }
        char out[256];
        // A format without %s works too: printf ignores the surplus argument, so the long text
        // then simply omits the value.
        std::snprintf(out, sizeof out, format, t.c_str());
        put(out);
    }
    void fixed(const char *longText, const char *shortText) const { put(shortForm ? shortText : longText); }
};

Duz3Label svdLabel(const LabelCtx &x, const Duz3Settings &s, uint32_t code)
{
    Duz3Label l;
    const uint32_t value = code & ~kKindMask;
    switch (code & kKindMask) {
    case kSvdStart: x.fixed("Start(SVD)", "S"); l.colour = 12; break;
    case kSvdVidsel: x.value("VIDSEL (%s)", value, 1); l.colour = s.Colour(0); break;
    case kSvdAdrsel: x.value("ADRSEL (%s)", value, 1); l.colour = s.Colour(0); break;
    case kSvdAddress: x.value("Addr: %s", value, 6); l.colour = s.Colour(1); break;
    case kSvdVid: {
        // The state machine packs two things here: bits 0 to 8 are the VID, bit 9 is the VR type
        // that selects the voltage formula.
        const uint32_t vid = value & 0x1FF;
        const std::string t = x.v(vid, 9);
        if (x.shortForm) {
            x.put(t.c_str());
        } else {
            char out[256];
            std::snprintf(out, sizeof out, "VID (%s): %s", t.c_str(), VidVoltageText(int((value >> 9) & 1), vid).c_str());
            x.put(out);
        }
        l.colour = s.Colour(2);
        break;
    }
    case kSvdCommand: {
        static const char *const names[8] = {nullptr, "CHG PWR STATE(%s)", "REG WR(%s)", "REG RD(%s)",
                                             "REG RESET(%s)", nullptr, nullptr, "GLOBAL CMDS(%s)"};
        // The bound check comes before the lookup, and the null entries (0, 5 and 6) fall through
        // to the unknown text in colour 14.
        const char *name = value < 8 ? names[value] : nullptr;
        x.value(name ? name : "Unknown Cmd(%s)", value, 3);
        l.colour = name ? s.Colour(3) : 14;
        break;
    }
    case kSvdPsi: x.value("PSI: %s", value, 3); l.colour = s.Colour(4); break;
    case kSvdMfg: x.value("Mfg: %s", value, 1); l.colour = 12; break;
    case kSvdReserved: x.value("Reserve: %s", value, 2); l.colour = 15; break;
    case kSvdRegOffset: x.value("Reg ofs: %s", value, 8); l.colour = s.Colour(5); break;
    case kSvdRegData: x.value("Data: %s", value, 8); l.colour = s.Colour(10); break;
    case kSvdRegType: x.value("REG TYP (%s)", value, 3); l.colour = s.Colour(6); break;
    case kSvdGlobal: {
        static const char *const names[8] = {"INIT(%s)",        "TLM REQ(%s)", "ENABLE CRC(%s)",
                                             "DISABLE CRC(%s)", nullptr,       nullptr,
                                             "RTN VID/PSI to DEF(%s)", "RTN All REG to DEF(%s)"};
        const char *name = value < 8 ? names[value] : nullptr;
        x.value(name ? name : "Unknown(%s)", value, 3);
        // Unlike an unknown command, an unknown global value keeps the configured colour.
        l.colour = s.Colour(6);
        break;
    }
    case kSvdCrcOk: x.value("CRC: %s", value, 3); l.colour = 11; break;
    case kSvdCrcFail: x.value("CRC Fail %s", value, 3); l.colour = 14; break;
    case kSvdEnd: x.fixed("End (SVD)", "E"); l.colour = 12; break;
    case kSvdUnknown: x.fixed("Unknown", "U"); l.colour = 14; break;
    case kSvdIdle: x.put("Idle"); l.idle = true; break;
    // Writing an empty string keeps stale text out of the caller's buffer when the kind has no
    // case.
    default: x.put(""); break;
    }
    return l;
}

Duz3Label svtLabel(const LabelCtx &x, const Duz3Settings &s, uint32_t code)
{
    Duz3Label l;
    const uint32_t value = code & ~kKindMask;
    switch (code & kKindMask) {
    case kSvtPacketStart: x.fixed("Start(SVT)", "S"); l.colour = 6; break;
    case kSvtAckStart: x.fixed("ACK(0)", "0"); l.colour = s.Colour(7); break;
    case kSvtPacketType:
        x.value(value == 2 ? "Telemetry(%s)" : value == 3 ? "Header Pkt(%s)" : "UNKNOWN PKT(%s)", value, 2);
        l.colour = value == 2 || value == 3 ? s.Colour(7) : 14;
        break;
    case kSvtHeader: x.value("Addr: %s", value, 6); l.colour = s.Colour(1); break;
    case kSvtExp: x.value("Exp: %s", value, 1); l.colour = s.Colour(8); break;
    case kSvtTlmIndex: x.value("Reg Idx: %s", value, 3); l.colour = s.Colour(9); break;
    case kSvtTlmData: x.value("TLM Data: %s", value, 10); l.colour = s.Colour(10); break;
    case kSvtExpType: {
        char format[64];
        // The format is built in two passes. The %s inside the inserted name is copied as plain
        // text here and becomes the conversion that value() fills: 3 gives "Exp Tel Type: REG
        // RDBK(%s)". RESERVE has none, so its long form shows no number.
        std::snprintf(format, sizeof format, "Exp Tel Type: %s",
                      value == 0 ? "16b TLM(%s)" : value == 3 ? "REG RDBK(%s)" : "RESERVE");
        x.value(format, value, 2);
        l.colour = s.Colour(8);
        break;
    }
    case kSvtMfg: x.value("Mfg: %s", value, 1); l.colour = 12; break;
    case kSvtReserved: x.value("Reserve: %s", value, BitLength(value)); l.colour = 15; break;
    case kSvtRdOffset: x.value("Reg Ofs: %s", value, 8); l.colour = s.Colour(5); break;
    case kSvtRdData: x.value("Reg Data: %s", value, 8); l.colour = s.Colour(10); break;
    case kSvtAck: {
        static const char *const names[4] = {"INC ACK(%s)", "COMP ACK(%s)", "NACK:INV CMD(%s)", "NACK:COMM. ERR(%s)"};
        // The mask keeps the index inside the four names; only value 1 gets the configured colour,
        // the others show as errors.
        x.value(names[value & 3], value, 2);
        l.colour = value == 1 ? s.Colour(11) : 14;
        break;
    }
    case kSvtAddrOffset: x.value("Addr Ofs: %s", value, 6); l.colour = s.Colour(1); break;
    case kSvtCrcOk: x.value("CRC: %s", value, 3); l.colour = 11; break;
    case kSvtCrcFail: x.value("CRC Fail %s", value, 3); l.colour = 14; break;
    case kSvtUnknown: x.fixed("Unknown", "U"); l.colour = 14; break;
    case kSvtIdle: x.put("Idle"); l.idle = true; break;
    case kSvtAddrError: x.value("Addr Err(%s)", value, 6); l.colour = 14; break;
    case kSvtUnknownData: x.value("Unknown Data: %s", value, 19); l.colour = 14; break;
    case kSvtTlmWait: x.value("TLM Wait CLK cycles(%s) != 8", value, BitLength(value)); l.colour = 14; break;
    case kSvtAckWait: {
        char format[96];
        // %%s survives this pass as %s for value(), while %d is filled now: a target count of 3
        // gives "Invalid ACK CLK cycles (%s) != 6".
        std::snprintf(format, sizeof format, "Invalid ACK CLK cycles (%%s) != %d", 2 * s.TargetCount());
        x.value(format, value, BitLength(value));
        l.colour = 14;
        break;
    }
    default: x.put(""); break;
    }
    return l;
}

} // namespace

// VID 0 means off for both types, so the scale starts at VID 1. VID 101 gives 0.25 + 100 * 0.005 =
// 0.750 for type 0, and 0.5 + 100 * 0.01 = 1.500 for any other type.
std::string Duz3::VidVoltageText(int vrType, uint32_t vid)
{
    char t[32];
    if (vid == 0)
        return "OFF";
    if (vrType == 0)
        std::snprintf(t, sizeof t, "%.3f V", 0.25 + (double(vid) - 1) * 0.005);
    else
        std::snprintf(t, sizeof t, "%.3f", 0.5 + (double(vid) - 1) * 0.01);
    return t;
}

Duz3Label Duz3::MakeLabel(const _PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
    Duz3Settings s;
    // The settings are read afresh from the block on each call, so changed colours or radix show
    // without decoding again.
    s.Refresh(cfg);
    const LabelCtx x{cfg, (cfg->dwFlags & kCfgValueOnly) != 0, text, size};
    return s.SvdShown() ? svdLabel(x, s, code) : svtLabel(x, s, code);
}
