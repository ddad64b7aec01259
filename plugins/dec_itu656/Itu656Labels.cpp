/*
 * Turns one packed record into its label text, style and colour. The record is first unpacked to a
 * code whose flag bits select the kind, whose low bits hold the word, and whose bits 12 to 15 and
 * 16 to 22 hold channel and sample number. Each kind then picks its text form and its colour slot
 * from the settings.
 */
#include "plugins/dec_itu656/Itu656Labels.h"

#include "plugins/dec_itu656/Itu656Settings.h"
#include "plugins/dec_itu656/VoITU656.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>

namespace Itu656 {

std::string WordText(const _PLUGINCFG *cfg, uint32_t value, size_t capacity)
{
    // The value is cut to 8 or 10 bits first, so flags and channel bits of a whole code may be
    // passed in. A larger capacity than this buffer is reduced to its size.
    char text[128];
    const int bits = TenBits(cfg) ? 10 : 8;
    FormatValueDefault(cfg->dwFlags, value & ((1u << bits) - 1), cfg->dwRadix, bits, text,
                       capacity < sizeof text ? capacity : sizeof text);
    return text;
}

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t raw, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, raw);
    if (!label.valid)
        return NoLabel(text, size);
    const uint32_t code = label.code;
    const uint32_t channel = (code >> 12) & 0xF, number = (code >> 16) & 0x7F;
    cfg->dwLabelStyle = 24;
    if (code & kUnknown) {
        cfg->dwLabelStyle = 0;
        PutLabel(text, size, "UNKNOWN");
        return 0;
    }
    const std::string value = WordText(cfg, code);
    char head[48];
    // Channel 0 means a single stream and gives "CB: " and the value; channel 2 with sample number
    // 5 gives "Ch2 CB5: " and the value.
    auto component = [&](const char *name) {
        if (channel == 0)
            std::snprintf(head, sizeof head, "%s: ", name);
        else
            std::snprintf(head, sizeof head, "Ch%u %s%u: ", channel, name, number);
        return std::string(head) + value;
    };
    // The closing bracket comes after the value, so the error note stands outside it.
    auto reference = [&](const char *name) {
        if (channel == 0)
            std::snprintf(head, sizeof head, "%s(", name);
        else
            std::snprintf(head, sizeof head, "Ch%u %s(", channel, name);
        return std::string(head) + value + ")" + ((code & kXyError) ? ": Error" : "");
    };
    std::string out;
    int colour;
    if (code & kCb) {
        out = component("CB");
        colour = ColourIndex(cfg, kColourCb);
    } else if (code & kCr) {
        out = component("CR");
        colour = ColourIndex(cfg, kColourCr);
    } else if (code & kY) {
        out = component("Y");
        colour = ColourIndex(cfg, kColourY);
    } else if (code & kSav) {
        out = reference("SAV");
        colour = ColourIndex(cfg, kColourSav);
    } else if (code & kEav) {
        out = reference("EAV");
        colour = ColourIndex(cfg, kColourEav);
    } else if (code & kBlanking) {
        out = "Blanking";
        colour = ColourIndex(cfg, kColourBlanking);
    } else {
        colour = 0; // a preamble word: no text
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, out);
}

} // namespace Itu656
