/*
 * Reads the PMBus settings out of the plug-in configuration and converts them to the units the
 * decoder and report work in: palette indices, sample counts and column layouts. WriteDefaults is
 * the one function here that changes the configuration.
 */
#include "plugins/dec_pmbus/PMBusSettings.h"

#include <cmath>

namespace PMBus {

int ColourIndex(const _PLUGINCFG *cfg, Colour c)
{
    return c >= 0 && c < kColourCount ? int(kColourSlots[c].Get(cfg)) : 0;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    // Only the kOptionByte bits are cleared; the other decoder flags survive. The field table is
    // applied afterwards.
    cfg->wDecoderFlags = uint16_t(cfg->wDecoderFlags & ~kOptionByte);
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, DecodeRangeRule{});
}

int64_t GlitchWidth(const _PLUGINCFG *cfg)
{
    // The stored width is one less than the real one: 4 means 5 samples. A kIgnoreGlitch of 0
    // makes the result 0.
    const int64_t field = int64_t(kFilterWidth.get(cfg)) + 1;
    return field * int64_t(kIgnoreGlitch.get(cfg));
}

double TimeoutSamples(const _PLUGINCFG *cfg)
{
    // The digit count preserves leading zeros: fraction 5 is 0.5 with one digit and 0.05 with two.
    // With whole part 2, 2.5 microseconds at 50 MHz give 125 samples.
    const double fraction = double(kThresholdFraction.get(cfg)) / std::pow(10.0, double(kThresholdDigits.get(cfg)));
    const double microseconds = fraction + double(kThresholdWhole.get(cfg));
    return microseconds * double(cfg->u64SampleRate) / 1000000.0;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    std::vector<std::string> t = {"Status", EightBit(cfg) ? "Address(8b)" : "Address(7b)", "Read/Write", "Ack",
                                  "Command/Status Mask", "CMD Ack", "D0", "D0 Ack", "D1", "D1 Ack", "D2", "D2 Ack",
                                  "D3", "D3 Ack"};
    if (WithPec(cfg))
        t.insert(t.end(), {"PEC", "PEC Ack", "Stop", "ASCII", "Information"});
    else
        t.insert(t.end(), {"Stop", "ASCII", "Information"});
    return t;
}

// Must have one width per title in ColumnTitles: 19 with PEC, 17 without.
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    if (WithPec(cfg))
        return {70, 90, 90, 40, 180, 50, 50, 50, 50, 50, 50, 50, 50, 50, 70, 50, 50, 70, 200};
    return {70, 90, 90, 40, 180, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 70, 200};
}

} // namespace PMBus
