// The waveform labels of the SVI2 and SVI1.x records and the colour layouts they read.
#include "plugins/dec_svi2/CVoSVI2.h"

#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

using namespace Svi2;

namespace {

// Formats a field's value in the configured radix with the field's bit width; a dwRadix of 4 goes
// on as 0, and other radixes go through unchanged.
std::string labelValue(const _PLUGINCFG *cfg, uint32_t value, int bits)
{
    char t[64];
    FormatValueDefault(cfg->dwFlags, value, cfg->dwRadix == 4 ? 0 : cfg->dwRadix, bits, t, sizeof t);
    return t;
}

// A null buffer or a size of zero or less writes nothing, while the label methods still return
// their result and colour. Longer text is cut to size - 1 characters and stays terminated.
void put(char *text, int32_t size, const std::string &s)
{
    if (text && size > 0)
        std::snprintf(text, size_t(size), "%s", s.c_str());
}

} // namespace

// Resolves a record row to a palette index under whichever colour layout the settings hold. A row
// outside 0 to kColourRows - 1 gives 0.
int Svi2::ColourOf(const _PLUGINCFG *cfg, int row)
{
    if (row < 0 || row >= kColourRows)
        return 0;
    if (kCurrentLayoutFlag.get(cfg))
        return int(kColourFields[row].Get(cfg));
    // In the older layout six rows sit in fields of their own and kVddnbRow has a fixed colour.
    // The other rows read the same fields in both layouts, so a row added here needs a decision on
    // where older settings keep it.
    switch (row) {
    case kTfnRow: return int(kOlderTfn.Get(cfg));
    case kLlRow: return int(kOlderLl.Get(cfg));
    case kOtRow: return int(kOlderOt.Get(cfg));
    case kSvtRow: return int(kOlderSvt.Get(cfg));
    case kVc1Row: return int(kOlderVc1.Get(cfg));
    case kVc2Row: return int(kOlderVc2.Get(cfg));
    case kVddnbRow: return kOlderVddnbColour;
    default: return int(kColourFields[row].Get(cfg));
    }
}

// Turns one SVI2 code into label text and a palette index. True means that both were set; false
// leaves colour untouched and text holding "Idle" or an empty string.
bool Svi2::Svi2LabelText(const _PLUGINCFG *cfg, uint32_t code, char *text, int32_t size, int *colour)
{
    const bool shortForm = (cfg->dwFlags & kCfgValueOnly) != 0;
    // The low 12 bits are the value and the rest is the kind: 0x12345 splits into kind 0x12000 and
    // value 0x345.
    const uint32_t kind = code & 0xFFFFF000u, value = code & 0xFFF;
    // In the short form a null shortPrefix leaves just the value, and a given one goes in front of
    // it.
    auto prefixed = [&](const char *longPrefix, const char *shortPrefix, int bits, int c) {
        const std::string t = labelValue(cfg, value, bits);
        put(text, size, shortForm ? (shortPrefix ? shortPrefix + t : t) : longPrefix + t);
        *colour = c;
        return true;
    };
    auto fixed = [&](const char *l, const char *s, int c) {
        put(text, size, shortForm ? s : l);
        *colour = c;
        return true;
    };
    // Tested ahead of the display flag, so idle reads the same whichever line is shown.
    if (kind == kIdle) {
        put(text, size, "Idle");
        return false;
    }
    // The flag selects which line's kinds are known. A kind of the other line matches no case and
    // ends at the empty text below.
    if (!kShowSvtFlag.get(cfg)) {
        switch (kind) {
        case kSvdStart: return fixed("Start", "S", ColourOf(cfg, kStartRow));
        case kSvdStop: return fixed("Stop", "P", ColourOf(cfg, kStartRow));
        case kSvdUnknown: return fixed("Unknown", "U", 14);
        case kConst: return prefixed("Constant: ", "C: ", 5, 7);
        case kVdd1Sel: return prefixed("VDD1: ", nullptr, 1, ColourOf(cfg, kVdd1Row));
        case kVdd2Sel: return prefixed("VDD2: ", nullptr, 1, ColourOf(cfg, kVdd2Row));
        case k8thBit: return prefixed("Constant: ", "C: ", 1, 7);
        // Bit 0 set means N in the fixed colour 14; clear means A in the configured acknowledge
        // colour.
        case kAck: return fixed(value & 1 ? "N" : "A", value & 1 ? "N" : "A", value & 1 ? 14 : ColourOf(cfg, kAckRow));
        case kPsi0: return prefixed("PSI0_L: ", nullptr, 1, ColourOf(cfg, kPsiRow));
        case kVid: return prefixed("VID: ", nullptr, 8, ColourOf(cfg, kVidRow));
        // The text is empty but the result is true, so the caller still applies the VID colour to
        // this record.
        case kLeftVid: return fixed("", "", ColourOf(cfg, kVidRow));
        case kPsi1: return prefixed("PSI1_L: ", nullptr, 1, ColourOf(cfg, kPsiRow));
        case kTfn: return prefixed("TFN: ", nullptr, 1, ColourOf(cfg, kTfnRow));
        case kLlTrim: return prefixed("Load Line Slope Trim: ", nullptr, 3, ColourOf(cfg, kLlRow));
        case kOffsetTrim: return prefixed("Offset Trim: ", nullptr, 2, ColourOf(cfg, kOtRow));
        default: break;
        }
    } else {
        switch (kind) {
        case kSvtStart: return fixed("Start", "S", ColourOf(cfg, kStartRow));
        case kSvtStop: return fixed("Stop", "P", ColourOf(cfg, kStartRow));
        case kSvtUnknown: return fixed("Unknown", "U", 14);
        case kSvt1: return prefixed("SVT 1: ", nullptr, 1, ColourOf(cfg, kSvtRow));
        case kSvt0: return prefixed("SVT 0: ", nullptr, 1, ColourOf(cfg, kSvtRow));
        case kVdd1Volt: return prefixed("VDD1 Voltage: ", "VD1 Volt: ", 9, ColourOf(cfg, kVc1Row));
        case kVdd1Curr: return prefixed("VDD1 Current: ", "VD1 Curr: ", 9, ColourOf(cfg, kVc1Row));
        case kVdd2Volt: return prefixed("VDD2 Voltage: ", "VD2 Volt: ", 9, ColourOf(cfg, kVc2Row));
        case kVdd2Curr: return prefixed("VDD2 Current: ", "VD2 Curr: ", 9, ColourOf(cfg, kVc2Row));
        default: break;
        }
    }
    put(text, size, "");
    return false;
}

// The SVI1.x counterpart with the same return rule. Its codes keep the value in the low 8 bits, so
// the kind mask is wider than the SVI2 one.
bool Svi2::Svi1LabelText(const _PLUGINCFG *cfg, uint32_t code, char *text, int32_t size, int *colour)
{
    const bool shortForm = (cfg->dwFlags & kCfgValueOnly) != 0;
    const uint32_t kind = code & 0xFFFFFF00u, value = code & 0xFF;
    auto prefixed = [&](const char *longPrefix, const char *shortPrefix, int bits, int c) {
        const std::string t = labelValue(cfg, value, bits);
        put(text, size, shortForm ? (shortPrefix ? shortPrefix + t : t) : longPrefix + t);
        *colour = c;
        return true;
    };
    auto fixed = [&](const char *l, const char *s, int c) {
        put(text, size, shortForm ? s : l);
        *colour = c;
        return true;
    };
    // Idle is matched with the 12-bit split of the SVI2 codes, so bits 8 to 11 are ignored here
    // although they belong to the kind in the switch below.
    if ((code & 0xFFFFF000u) == kIdle) {
        put(text, size, "Idle");
        return false;
    }
    switch (kind) {
    case k1Start: return fixed("S", "S", ColourOf(cfg, kStartRow));
    case k1Stop: return fixed("P", "P", ColourOf(cfg, kStartRow));
    case k1Const: return prefixed("Constant: ", "C: ", 3, 7);
    case k1Reserved: return fixed("Reserved", "Reserved", 15);
    case k1Vdd1: return prefixed("VDD1: ", nullptr, 1, ColourOf(cfg, kVdd1Row));
    // VDD0 has no colour row of its own and borrows the VDD2 one.
    case k1Vdd0: return prefixed("VDD0: ", nullptr, 1, ColourOf(cfg, kVdd2Row));
    case k1Vddnb: return prefixed("VDDNB: ", nullptr, 1, ColourOf(cfg, kVddnbRow));
    // Bit 0 gives the direction, 1 for read and 0 for write.
    case k1WrRd: return fixed(value & 1 ? "Read" : "Write", value & 1 ? "R" : "W", 7);
    case k1Ack: return fixed("A", "A", ColourOf(cfg, kAckRow));
    case k1Nack: return fixed("N", "N", 14);
    case k1PsiL: return prefixed("PSI_L: ", nullptr, 1, ColourOf(cfg, kPsiRow));
    case k1Vid: return prefixed("VID: ", nullptr, 7, ColourOf(cfg, kVidRow));
    case k1Unknown: return fixed("Unknown", "U", 14);
    default: break;
    }
    put(text, size, "");
    return false;
}
