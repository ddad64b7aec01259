/*
 * Turns one decoded PMBus code into the text and palette colour drawn for it. LabelOf splits the
 * code into a kind in the low byte and a value in the byte above, picks text and colour by kind,
 * and hands both to label(), which sets the colour in the configuration and writes the text into
 * the caller's buffer. So the configuration is written here as well as read.
 */
#include "plugins/dec_pmbus/PMBusLabels.h"

#include "plugins/dec_pmbus/AnalysisPM.h"
#include "plugins/dec_pmbus/PMBusSettings.h"

#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

namespace PMBus {

namespace {

// The ASCII radix is replaced by hex, so command and PEC bytes still show as numbers when ASCII is
// chosen; other radices pass unchanged.
std::string valueText(const _PLUGINCFG *cfg, uint32_t v)
{
    char text[64];
    FormatValueDefault(cfg->dwFlags, v, cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix, 8, text, sizeof text);
    return text;
}

// Addresses and data bytes come through here and stay two hex digits whatever dwRadix says.
std::string hex2(uint32_t v)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X", v & 0xFF);
    return text;
}

int32_t label(_PLUGINCFG *cfg, int colour, const std::string &text, char *out, int32_t size)
{
    SetPaletteLabel(cfg, colour);
    return PutLabel(out, size, text);
}

} // namespace

int32_t LabelOf(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
    const bool shortLabels = (cfg->dwFlags & kCfgValueOnly) != 0;
    // The stretching marks are compared as whole codes before the switch, because 0x40000000 cut
    // to its low byte would be taken for kind 0. With this option set no other code gets a label.
    if (cfg->wDecoderFlags & kOptClockStretch) {
        if (code == kStretchMark || code == kStretchTimeout)
            return label(cfg, code == kStretchMark ? 1 : 14, shortLabels ? "Stretching" : "Clock stretching", text,
                         size);
        return NoLabel(text, size);
    }
    const uint32_t v = (code >> 8) & 0xFF;
    // With v at 0x5A an address reads "Addr(7b):5A", or just "5A" when kCfgValueOnly is set.
    auto prefixed = [&](const char *prefix, const std::string &value) {
        return shortLabels ? value : std::string(prefix) + value;
    };
    switch (code & 0xFF) {
    case kStart: return label(cfg, ColourIndex(cfg, kColStart), "S", text, size);
    case kRepeatedStart: return label(cfg, ColourIndex(cfg, kColAck), "Sr", text, size);
    case kAddress7: return label(cfg, ColourIndex(cfg, kColAddress), prefixed("Addr(7b):", hex2(v)), text, size);
    case kAddress8: return label(cfg, ColourIndex(cfg, kColAddress), prefixed("Addr(8b):", hex2(v)), text, size);
    case kRead: return label(cfg, ColourIndex(cfg, kColRead), "Rd", text, size);
    case kWrite: return label(cfg, ColourIndex(cfg, kColWrite), "Wr", text, size);
    case kAck: return label(cfg, 10, "A", text, size);
    case kNack: return label(cfg, 14, "N", text, size);
    case kReadData: return label(cfg, ColourIndex(cfg, kColRead), hex2(v), text, size);
    case kWriteData: return label(cfg, ColourIndex(cfg, kColWrite), hex2(v), text, size);
    case kCommand: return label(cfg, ColourIndex(cfg, kColCommand), prefixed("Cmd:", valueText(cfg, v)), text, size);
    case kExtended:
        return label(cfg, ColourIndex(cfg, kColCommand), prefixed("Extended Cmd:", valueText(cfg, v)), text, size);
    case kPecRight: return label(cfg, ColourIndex(cfg, kColPec), prefixed("PEC:", valueText(cfg, v)), text, size);
    case kPecWrong:
        return label(cfg, ColourIndex(cfg, kColPec),
                     shortLabels ? valueText(cfg, v) : "PEC:" + valueText(cfg, v) + "-Error", text, size);
    case kStop: return label(cfg, ColourIndex(cfg, kColStop), "P", text, size);
    case kUnknown: return label(cfg, ColourIndex(cfg, kColStart), "UNKNOWN", text, size);
    case kIdle:
        // Idle bypasses label(): its text is written, but the style is cleared and 0 is returned.
        PutLabel(text, size, "Idle");
        cfg->dwLabelStyle = 0;
        return 0;
    default: return NoLabel(text, size);
    }
}

} // namespace PMBus
