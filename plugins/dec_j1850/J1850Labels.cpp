/*
 * Turns a record code into its label text and colours, and builds the display name of a channel.
 * LabelOf() splits the code into a kind and a value, lets one of two lambdas set text and colour
 * index together, and then writes the colours into the block and the text into the caller's
 * buffer. The value-only flag selects the short form throughout.
 */
#include "plugins/dec_j1850/J1850Labels.h"

#include "plugins/dec_j1850/J1850Settings.h"
#include "plugins/dec_j1850/VoJ1850.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

namespace J1850 {

namespace {

// Fixed colour indexes for errors and CRC results; the other labels use the colours chosen in the
// settings.
constexpr int kRed = 14, kGreen = 11;

std::string valueText(const _PLUGINCFG *cfg, uint32_t value, int width)
{
    char text[128];
    FormatValueDefault(cfg->dwFlags, value, cfg->dwRadix, width, text, sizeof text);
    return text;
}

} // namespace

int32_t LabelOf(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
    cfg->dwLabelStyle = 24;
    const uint32_t kind = KindOf(code);
    // Returns before the colours are set, so the block keeps those of an earlier label; only the
    // style has been written.
    if (kind == kBoundary)
        return NoLabel(text, size);
    const bool compact = (cfg->dwFlags & kCfgValueOnly) != 0;
    const uint32_t byte = code & 0xFF;
    std::string label;
    int colour = 0;
    auto named = [&](const char *shortText, const char *fullText, int index) {
        label = compact ? shortText : fullText;
        colour = index;
    };
    // The full form puts the formatted value into the pattern, as in "Data: " and the value; the
    // compact form is the value alone.
    auto valued = [&](const char *format, uint32_t value, int width, int index) {
        const std::string v = valueText(cfg, value, width);
        if (compact) {
            label = v;
        } else {
            char t[192];
            std::snprintf(t, sizeof t, format, v.c_str());
            label = t;
        }
        colour = index;
    };
    switch (kind) {
    case kError: {
        char t[96];
        // The top four bits are masked off and the remaining 28 are passed to the text as a
        // number.
        std::snprintf(t, sizeof t, kErrorFrameText, int(code & 0x0FFFFFFF));
        named("Err", t, kRed);
        break;
    }
    case kBreak: named("B", "Break", ColourIndex(cfg, kBrkColour)); break;
    case kIfs: named("I", "IFS", ColourIndex(cfg, kIfsColour)); break;
    case kEof: named("E", "EOF", ColourIndex(cfg, kEofColour)); break;
    case kIfrByte: valued("IFR: %s", byte, 8, ColourIndex(cfg, kIfrColour)); break;
    case kNb: valued("NB: %s", code & 1, 1, ColourIndex(cfg, kNbColour)); break;
    // EOD and EOF both shorten to "E", so in compact form only their colours can tell them apart.
    case kEod: named("E", "EOD", ColourIndex(cfg, kEodColour)); break;
    // Good and bad CRCs share one text; the colour alone carries the result.
    case kIfrCrcBad:
    case kDataCrcBad: valued("CRC: %s", byte, 8, kRed); break;
    case kIfrCrcGood:
    case kDataCrcGood: valued("CRC: %s", byte, 8, kGreen); break;
    case kDataByte: valued("Data: %s", byte, 8, ColourIndex(cfg, kDataColour)); break;
    case kSof: named("S", "SOF", ColourIndex(cfg, kSofColour)); break;
    default: break; // kinds 0 and F: no text, the colours of index 0
    }
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    return PutLabel(text, size, label);
}

bool ChannelNameOf(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // A refused call leaves the buffer untouched. The index is checked before it is used on the
    // channel map.
    if (!text || size <= 0 || index < 0 || index >= 256)
        return false;
    const std::string name = InputChannelLabel(cfg, cfg->iChannelMap[index]) + " J1850";
    CopyText(text, size_t(size), name.c_str());
    return true;
}

} // namespace J1850
