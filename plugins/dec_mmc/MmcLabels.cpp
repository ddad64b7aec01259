/*
 * Turns one packed 32-bit record code into a label text and a palette colour. LabelOf first finds
 * the code, either in the value itself or in the record list the value leads to, then splits it
 * into bit fields and enters one of two switches: the top four bits select the case for command
 * analysis and check bytes, bits 24-27 for data analysis. A recognised record ends in labelled, an
 * unrecognised one in none. The call also writes dwLabelStyle into the caller's configuration, so
 * it is not a pure lookup.
 */
#include "plugins/dec_mmc/MmcLabels.h"

#include "plugins/dec_mmc/MmcSettings.h"
#include "plugins/dec_mmc/MmcValueText.h"
#include "plugins/dec_mmc/VoMMC.h"

#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include "common/tables/sd/MmcCommandNames.h"

#include <cstdio>
#include <string>

namespace mmc {

namespace {

// The mask to eight bits lets callers pass a wider value; digits follow the radix and flags of the
// configuration.
std::string labelValue8(const _PLUGINCFG *cfg, uint32_t v)
{
    char t[128] = "";
    FormatValueDefault(cfg->dwFlags, v & 0xFF, cfg->dwRadix, 8, t, sizeof t);
    return t;
}

int32_t labelled(_PLUGINCFG *cfg, int colour, char *text, int32_t size, const std::string &label)
{
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, label);
}

// Takes back the style LabelOf sets before its switches, so a record without a label does not
// leave a label style behind.
int32_t none(_PLUGINCFG *cfg, char *text, int32_t size)
{
    cfg->dwLabelStyle = 0;
    return NoLabel(text, size);
}

} // namespace

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    uint32_t code = uint32_t(value);
    // With a record list the value is not the code itself, so validity is checked before the list
    // is read.
    if (cfg->dwFlags & kCfgRecordList) {
        const LabelCode listed = LabelCodeOf(cfg, value);
        if (!listed.valid)
            return none(cfg, text, size);
        // The record's code is the list's first (its second word).
        code = RecordListOf<uint32_t>(cfg, value)[1];
    }
    cfg->dwLabelStyle = 24;
    const uint32_t radix = cfg->dwRadix & 7;
    // Radix 0 gets "h" and radix 3 gets "b"; other radixes get a space.
    const char *suffix = radix == 0 ? "h" : radix == 3 ? "b" : " ";
    const bool quiet = cfg->dwFlags & kCfgValueOnly;
    // These fields overlap: idx is the low six bits of b, and bit 7 of b tells ACMD from CMD. A
    // low byte of 0x86 therefore reads as ACMD6.
    const uint32_t b = code & 0xFF, idx = code & 0x3F, t = (code >> 8) & 0xFF;
    const uint32_t top = code >> 28;
    const bool dataAnalysis = Options(cfg) & opt::kData;
    char buf[160];

    auto checkLabel = [&]() {
        std::string l;
        if (!quiet)
            l = "CRC:";
        // The byte holds the 7-bit CRC above the end bit, so 0x95 becomes (0x95 - 1) / 2 = 0x4A.
        l += labelValue8(cfg, (b - 1) / 2) + suffix;
        if (code & kErrorMark)
            l += " Error";
        return labelled(cfg, (code & kErrorMark) ? 14 : ColourIndex(cfg, kCrcCheckColour), text, size, l);
    };

    // Check bytes take this switch in both analyses, because the data switch below looks at bits
    // 24-27 and has no case for them.
    if (!dataAnalysis || top == 0xC) {
        switch (top) {
        case 0xF: {
            std::string l;
            if (b & 0x80) {
                std::snprintf(buf, sizeof buf, "ACMD%u", idx);
                l = buf;
            } else {
                std::snprintf(buf, sizeof buf, "CMD%u%s", idx, jx::sd::MmcCommandName(int(idx), t == 0 ? 0 : int(t)));
                l = buf;
                // A variant above 2 drops the command name and leaves the bare number.
                if (t > 2)
                    l = std::string("CMD") + std::to_string(idx);
            }
            return labelled(cfg, ColourIndex(cfg, kHostColour), text, size, l);
        }
        case 0xE: {
            if (t == 0x01 || t == 0x04 || t == 0x05 || t == 0x06 || t == 0x07 || t == 0x1B) {
                if (b & 0x80)
                    std::snprintf(buf, sizeof buf, "R%X:ACMD%u", t, idx);
                else
                    std::snprintf(buf, sizeof buf, "R%X:CMD%u%s", t, idx, jx::sd::MmcCommandName(int(idx)));
            } else if (t == 0x02 || t == 0x03) {
                // R2 and R3 carry no command index in these six bits, so they are shown as check
                // bits.
                std::snprintf(buf, sizeof buf, "R%X:Check bit(%u)", t, idx);
            } else if (t == 0x00 || t == 0x09) {
                std::snprintf(buf, sizeof buf, "Reserved: %u", idx);
            } else {
                std::snprintf(buf, sizeof buf, "Resp%u", idx);
            }
            return labelled(cfg, ColourIndex(cfg, kDeviceColour), text, size, buf);
        }
        case 0xD:
            return labelled(cfg, ColourIndex(cfg, kDataColour), text, size,
                            (quiet ? std::string() : std::string("Data:")) + labelValue8(cfg, b) + suffix);
        case 0xC: return checkLabel();
        default: return none(cfg, text, size);
        }
    }
    switch ((code >> 24) & 0xF) {
    case 0x2: return labelled(cfg, ColourIndex(cfg, kStartBitColour), text, size, quiet ? "" : "Stop");
    case 0x5: return labelled(cfg, ColourIndex(cfg, kStartBitColour), text, size, "Start");
    case 0x8: return labelled(cfg, ColourIndex(cfg, kBusyColour), text, size, quiet ? "" : "BOOT ACK");
    case 0x9: {
        std::string l;
        if (!quiet) {
            if (code & 0xFFFFF)
                l = "BUSY (" + FormatPicoseconds(DecodeDuration(code)) + ")";
            else
                l = "BUSY";
        }
        return labelled(cfg, ColourIndex(cfg, kBusyColour), text, size, l);
    }
    case 0xA:
        return labelled(cfg, ColourIndex(cfg, kCrcStatusColour), text, size,
                        quiet ? std::string() : std::string("CRC Status:") + (b == 5 ? "Non-Error" : "Error"));
    case 0xD: {
        std::string l = labelValue8(cfg, b);
        if (!quiet)
            l = std::string("CRC16 ") + ((code & kErrorMark) ? "Error (" : "OK (") + l + ")";
        return labelled(cfg, (code & kErrorMark) ? 14 : ColourIndex(cfg, kCrcCheckColour), text, size, l);
    }
    // The data byte sits in bits 16-23 here, not in the low byte as in command analysis.
    case 0xE:
        return labelled(cfg, ColourIndex(cfg, kDataColour), text, size,
                        labelValue8(cfg, (code >> 16) & 0xFF) + (quiet ? "" : suffix));
    default: return none(cfg, text, size);
    }
}

} // namespace mmc
