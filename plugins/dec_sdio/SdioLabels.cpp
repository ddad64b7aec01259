/*
 * Turns one packed record code into the text and colour of its label. LabelOf first gets the code,
 * straight from the value or out of a record list, then branches on the analysis mode and after
 * that on a four-bit kind inside the code. The same kind number means different things in
 * different modes, so the mode must be settled before the kind is read. Each branch ends in one of
 * two helpers: one sets the palette colour and writes the text, the other clears the label style
 * and reports no label.
 */
#include "plugins/dec_sdio/SdioLabels.h"

#include "plugins/dec_sdio/SdioNames.h"
#include "plugins/dec_sdio/SdioSettings.h"

#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

namespace sdio {

namespace {

int32_t labelled(_PLUGINCFG *cfg, int colour, char *text, int32_t size, const std::string &label)
{
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, label);
}

int32_t none(_PLUGINCFG *cfg, char *text, int32_t size)
{
    cfg->dwLabelStyle = 0;
    return NoLabel(text, size);
}

// The format must take exactly one unsigned argument. Text longer than 63 characters is cut off by
// snprintf, so formats passed here have to stay short.
std::string printf1(const char *format, unsigned a)
{
    char t[64];
    std::snprintf(t, sizeof t, format, a);
    return t;
}

std::string printf2(const char *format, unsigned a, unsigned b)
{
    char t[64];
    std::snprintf(t, sizeof t, format, a, b);
    return t;
}

} // namespace

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    uint32_t code = uint32_t(value);
    if (cfg->dwFlags & kCfgRecordList) {
        // In record-list mode the value stands for a list, not a code. The validity test has to
        // come before word 1 of the list is read as the code.
        const LabelCode listed = LabelCodeOf(cfg, value);
        if (!listed.valid)
            return none(cfg, text, size);
        code = RecordListOf<uint32_t>(cfg, value)[1];
    }
    cfg->dwLabelStyle = 24;
    const uint32_t radix = cfg->dwRadix & 7;
    // Only the low three radix bits count: 0 adds "h", 3 adds "b", and the rest add a space.
    const char *suffix = radix == 0 ? "h" : radix == 3 ? "b" : " ";
    const bool quiet = cfg->dwFlags & kCfgValueOnly;
    const uint32_t b0 = code & 0xFF;
    // Masks to eight bits itself, so callers may pass a wider value.
    auto formatted = [&](uint32_t v) {
        char t[128] = "";
        FormatValueDefault(cfg->dwFlags, v & 0xFF, cfg->dwRadix, 8, t, sizeof t);
        return std::string(t) + suffix;
    };
    // Captions vanish when only values are wanted, while the formatted numbers beside them stay.
    auto word = [&](const char *w) { return quiet ? std::string() : std::string(w); };
    auto commandText = [&](bool app, unsigned index) {
        return std::string(app ? "ACMD" : "CMD") + std::to_string(index) +
               (app ? AppCommandName(int(index)) : CommandName(int(index)));
    };

    if (SpiMode(cfg)) {
        // Bits 23:16 are zero on the first byte of a command or response. That byte gets the full
        // name; later bytes show plain hex.
        const bool firstByte = ((code >> 16) & 0xFF) == 0;
        switch (code >> 28) {
        case 0xE:
            return labelled(cfg, ColourIndex(cfg, kCommandColour), text, size,
                            firstByte ? commandText(code & 0x08000000u, b0 & 0x3F) : printf1("%02X", b0));
        case 0xD: {
            if (!firstByte)
                return labelled(cfg, ColourIndex(cfg, kResponseColour), text, size, printf1("%02X", b0));
            std::string l;
            switch ((code >> 8) & 0xFF) {
            case 0x01: l = printf1("R1(%02X)", b0); break;
            case 0x02: l = printf1("R2(%02X)", b0); break;
            case 0x03: l = printf1("R3(%02X)", b0); break;
            case 0x07: l = printf1("R7(%02X)", b0); break;
            case 0x1B: l = printf1("R1b(%02X)", b0); break;
            default: break;
            }
            return labelled(cfg, ColourIndex(cfg, kResponseColour), text, size, l + formatted(b0));
        }
        case 0x3: return labelled(cfg, ColourIndex(cfg, kBusyColour), text, size, "BUSY");
        case 0x4: return labelled(cfg, ColourIndex(cfg, kTokenColour), text, size, printf1("TOKEN:%02X", b0));
        case 0x5: return labelled(cfg, 14, text, size, printf1("CRC16 Error: %04X", code & 0xFFFF));
        case 0x6: return labelled(cfg, 11, text, size, printf1("CRC16: %04X", code & 0xFFFF));
        case 0x7:
            return labelled(cfg, ColourIndex(cfg, kDataResponseColour), text, size,
                            printf2("Data Resp.(%d):%02X", (code >> 16) & 0x3FF, b0));
        case 0x8:
            return labelled(cfg, ColourIndex(cfg, kDataColour), text, size,
                            printf2("Data(%d):%02X", (code >> 8) & 0x3FF, b0));
        // The seven CRC bits sit above the lowest bit, so the shift removes that bit: 0x95 shows
        // as 4A.
        case 0x9: return labelled(cfg, 1, text, size, printf1("CRC7: %02X", b0 >> 1));
        case 0xA: return labelled(cfg, 14, text, size, printf1("CRC7 Error: %02X", b0 >> 1));
        case 0xB: return labelled(cfg, 11, text, size, printf1("CRC7: %02X", b0 >> 1));
        default: return none(cfg, text, size);
        }
    }

    if (AnalysisOf(cfg) == kDataAnalysis) {
        // In this mode the kind is in bits 27:24, not in the top four bits as in the other two.
        switch ((code >> 24) & 0xF) {
        case 0x1: return labelled(cfg, ColourIndex(cfg, kBusyColour), text, size, word("INTERRUPT"));
        case 0x2: return labelled(cfg, ColourIndex(cfg, kTokenColour), text, size, word("Stop"));
        case 0x5: return labelled(cfg, ColourIndex(cfg, kTokenColour), text, size, "Start");
        case 0x9: return labelled(cfg, ColourIndex(cfg, kBusyColour), text, size, word("BUSY"));
        case 0xA:
            return labelled(cfg, ColourIndex(cfg, kCrcStatusColour), text, size,
                            word("CRC Status:") + word(b0 == 5 ? "Non-Error" : "Error"));
        case 0xD: {
            const bool bad = code & 0x00800000u;
            return labelled(cfg, bad ? 14 : 11, text, size, word("CRC:") + word(bad ? "Error" : "OK"));
        }
        case 0xE:
            return labelled(cfg, ColourIndex(cfg, kDataColour), text, size, formatted((code >> 16) & 0xFF));
        default: return none(cfg, text, size);
        }
    }

    switch (code >> 28) {
    case 0xF:
        return labelled(cfg, ColourIndex(cfg, kCommandColour), text, size,
                        commandText(code & 0x08000000u, b0 & 0x3F));
    case 0xE: {
        const uint32_t t = (code >> 8) & 0xFF, index = b0 & 0x3F;
        std::string l;
        switch (t) {
        case 0x01: case 0x04: case 0x05: case 0x06: case 0x07: case 0x1B: case 0x25:
            // The mask folds 0x25 to 5, so it prints as "R5", and leaves 0x1B whole, which prints
            // as "R1B".
            l = printf2("R%X:Resp%02d", t & 0x1F, index);
            break;
        case 0x02: case 0x03: l = printf2("R%X:Check bit(%02d)", t, index); break;
        default: l = printf1("Resp%d", index); break;
        }
        return labelled(cfg, ColourIndex(cfg, kResponseColour), text, size, l);
    }
    case 0x8: {
        const bool bad = code & 0x00800000u;
        // Subtracting one and halving drops the end bit: 0x95 gives 0x4A. The signed arithmetic
        // makes a zero byte come out as 0 instead of wrapping.
        return labelled(cfg, bad ? 14 : 11, text, size,
                        word("CRC:") + formatted(uint32_t((int(b0) - 1) / 2)) + word(bad ? " Error" : ""));
    }
    case 0xC:
        return labelled(cfg, ColourIndex(cfg, kResponseColour), text, size, word("Data:") + formatted(b0));
    case 0xD: return labelled(cfg, ColourIndex(cfg, kCommandColour), text, size, word("Data:") + formatted(b0));
    default: return none(cfg, text, size);
    }
}

} // namespace sdio
