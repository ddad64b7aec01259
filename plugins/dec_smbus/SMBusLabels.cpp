/*
 * Turns one published record code into label text and palette colours. LabelOf first asks whether
 * the clock-low measurement is on: if so the code is a sample count and goes to DurationText,
 * otherwise its bits name the kind of record and its low byte may carry the value shown. Colours
 * come from settings words 1 and 2, except the fixed ones for errors and idle. The bit tests run
 * in a fixed order and the first match decides the label.
 */
#include "plugins/dec_smbus/SMBusLabels.h"

#include "plugins/dec_smbus/SMBusSettings.h"

#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

namespace SMBus {

namespace {

constexpr int kErrorColour = 14, kIdleColour = 15;

int colour(const SettingsField &field, uint32_t word) { return int(field.From(word)); }

// Only the low byte is formatted, as an 8-bit number, because the bits above it are flags that
// LabelOf has already used to choose the prefix.
std::string value(const _PLUGINCFG *cfg, uint32_t code)
{
    char v[64];
    const uint32_t radix = cfg->dwRadix == 4 ? 0 : cfg->dwRadix;
    FormatValue(cfg->dwFlags, code & 0xFF, radix, 8, v, sizeof v, nullptr);
    return v;
}

} // namespace

void DurationText(uint64_t samples, uint64_t rate, char *text, int32_t size)
{
    // Without a sample rate the division below would be by zero, so the bare sample count is
    // written with no unit.
    if (rate == 0) {
        std::snprintf(text, size_t(size), "%llu", (unsigned long long)samples);
        return;
    }
    // Picoseconds in 128 bits: 2^32 samples at 1 S/s do not fit 64.
    const double t = double((unsigned __int128)samples * 1000000000000ull / rate);
    // The limits are in picoseconds, so 1e12 is one second. For example 1750000 samples at
    // 50000000 S/s give 3.5e10, which falls in the second branch and prints as "35.00 ms".
    if (t >= 1e12)
        std::snprintf(text, size_t(size), "%.2f s", t / 1e12);
    else if (t >= 1e9)
        std::snprintf(text, size_t(size), "%.2f ms", t / 1e9);
    else if (t >= 1e6)
        std::snprintf(text, size_t(size), "%.2f us", t / 1e6);
    else
        std::snprintf(text, size_t(size), "%.2f ns", t / 1000);
}

int32_t LabelOf(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
    if (!text || size <= 0)
        return 0;
    // In this mode the whole code is a duration, so it must be handled before any bit test could
    // take a long duration for a record kind. Zero gets no label, and 0xFFFFFFFF, the largest
    // count the code can hold, is shown as a lower bound with ">= ".
    if (MeasuresClockLow(cfg->wDecoderFlags)) {
        if (code == 0)
            return NoLabel(text, size);
        char d[64];
        DurationText(code, cfg->u64SampleRate, d, sizeof d);
        SetPaletteLabel(cfg, kErrorColour, cfg->dwLabelStyle); // the style word stays as it was
        return PutLabel(text, size, code == 0xFFFFFFFFu ? std::string(">= ") + d : std::string(d));
    }
    const uint32_t w1 = cfg->dwSettings[1], w2 = cfg->dwSettings[2];
    // Flag 0x400 drops the prefix and leaves the bare value; labels made by plain are not
    // affected.
    const bool valueOnly = (cfg->dwFlags & 0x400) != 0;
    auto labelled = [&](int index, const char *prefix) {
        SetPaletteLabel(cfg, index);
        return PutLabel(text, size, (valueOnly ? std::string() : std::string(prefix)) + value(cfg, code));
    };
    auto plain = [&](int index, const char *label) {
        SetPaletteLabel(cfg, index);
        return PutLabel(text, size, label);
    };
    if (code == 0)
        return plain(kIdleColour, "Unknown");
    if (code & 0x80000000u)
        return plain(colour(kColours2[0], w2), "P");
    // This compares the whole code, and has to come before the test of bit 0x200 further down,
    // which would give an empty label. The text and colour are set, yet the caller is told a
    // length of 0.
    if (code == 0x200) {
        plain(kIdleColour, "Idle");
        return 0;
    }
    if (code & 0x01000000u)
        return labelled(colour(kColours1[0], w1), colour(kShowSpdField, w1) ? "Byte Number: " : "Cmd: ");
    // With 8-bit addressing, bit 0 of the address byte is the direction: 0x020000A1 has low byte
    // A1, which is odd, and so gets "Rd(8b): ".
    if (code & 0x02000000u) {
        const char *prefix = kEightBitField.get(cfg) ? ((code & 1) ? "Rd(8b): " : "Wr(8b): ") : "Addr(7b): ";
        return labelled(colour(kColours1[1], w1), prefix);
    }
    if (code & 0x10000000u)
        return plain(colour(kColours1[2], w1), "Wr");
    if (code & 0x20000000u)
        return plain(colour(kColours1[2], w1), "Rd");
    if (code & 0x40000000u)
        return plain(colour(kColours2[0], w2), "S");
    if (code & 0x80000u)
        return plain(colour(kColours2[0], w2), "Sr");
    if (code & 0x1000u)
        return plain(colour(kColours2[1], w2), "A");
    if (code & 0x2000u)
        return plain(colour(kColours2[1], w2), "N");
    if (code & 0x04000000u) {
        const bool bad = (code & 0x100u) != 0;
        return labelled(bad ? kErrorColour : colour(kColours2[2], w2), bad ? "Invalid PEC: " : "PEC: ");
    }
    if (code & 0x10000u)
        return labelled(colour(kColours2[2], w2), (code & 0x4000u) ? "Byte_L: " : "Byte_H: ");
    // Here bit 0x200 marks a bad count, so this test must stay ahead of the plain 0x200 test
    // below.
    if (code & 0x00800000u) {
        const bool bad = (code & 0x200u) != 0;
        return labelled(bad ? kErrorColour : colour(kColours2[2], w2), bad ? "Invalid Byte Count = " : "Byte Count = ");
    }
    if (code & 0x200u)
        return plain(colour(kColours2[2], w2), "");
    if (code & 0x20000u)
        return labelled(colour(kColours2[3], w2), "Data: ");
    return PutLabel(text, size, "");
}

} // namespace SMBus
