/*
 * Writes the default configuration and turns stored settings into the values that the decoder, the
 * labels and the report use. The functions keep no state and work only from their arguments. The
 * sample rate links the two time conversions, which run in opposite directions: microseconds to
 * samples, and samples to text.
 */
#include "plugins/dec_i2c/I2cSettings.h"

#include "plugins/framework/format/ValueFormat.h"

#include <cmath>

namespace I2c {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    // Whole words are replaced; the option word and the timeout in words 3-5 stay as they were.
    Word(cfg, 0) = kDefaultWord0;
    Word(cfg, 1) = kDefaultWord1;
    Word(cfg, 2) = kDefaultWord2;
    cfg->iDlgResult = 1;
}

double TimeoutSamples(const _PLUGINCFG *cfg)
{
    const int32_t integer = int32_t(kTimeoutInteger.get(cfg));
    const int32_t fraction = int32_t(kTimeoutFraction.get(cfg));
    const int32_t e = int32_t(kTimeoutExponent.get(cfg));
    // The exponent preserves leading zeros: fraction 5 is 0.5 with e = 1 and 0.05 with e = 2.
    const double micros = double(integer) + double(fraction) * std::pow(10.0, -double(e));
    return micros * double(cfg->u64SampleRate) / 1e6;
}

std::string DurationText(uint64_t samples, uint64_t rate)
{
    if (rate == 0)
        return std::string();
    // The product needs 128 bits, as 64 overflow beyond about 18 million samples. 1250 samples at
    // 100 MHz give 12,500,000 ps, shown as "12.50 us".
    const double ps = double((unsigned __int128)samples * 1000000000000ull / rate);
    if (ps >= 1e12)
        return FormatFixed(ps / 1e12, 2) + " s";
    if (ps >= 1e9)
        return FormatFixed(ps / 1e9, 2) + " ms";
    if (ps >= 1e6)
        return FormatFixed(ps / 1e6, 2) + " us";
    return FormatFixed(ps / 1e3, 2) + " ns";
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    if (ClockStretch(cfg))
        return {"Duration"};
    std::vector<std::string> titles{"Status", EightBit(cfg) ? "Address(8b)" : "Address"};
    // WriteReport addresses columns by number, so this count and order must match its layout.
    const int data = WideReport(cfg) ? 16 : 8;
    for (int i = 0; i < data; ++i)
        titles.push_back("D" + std::to_string(i));
    titles.push_back("ASCII");
    titles.push_back("Information");
    return titles;
}

} // namespace I2c
