/*
 * Writes the decoder's default settings and derives values from the stored ones.
 */
#include "plugins/dec_i2c_table/I2cCvtTabSettings.h"

#include <cmath>

namespace I2cCvt {

void WriteDefaultWords(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    for (int word = 0; word < 3; ++word)
        Word(cfg, word) = 0;
    WriteFieldDefaults(cfg, kFieldTable);
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    WriteDefaultWords(cfg);
    cfg->iDlgResult = 1;
}

// Joins the three words to microseconds and divides by the sample period: whole 2, fraction 5,
// exponent 1 is 2.5 us, or 25 samples at 10 MHz. Without a sample rate the result is 0.
double StretchThreshold(const _PLUGINCFG *cfg)
{
    const double whole = double(int32_t(kStretchWhole.get(cfg)));
    const double fraction =
        double(int32_t(kStretchFraction.get(cfg))) * std::pow(10.0, -double(int32_t(kStretchExponent.get(cfg))));
    if (cfg->u64SampleRate == 0)
        return 0;
    return (fraction + whole) / (1000000.0 / double(cfg->u64SampleRate));
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Status", "Address(7b)", "Data", "Description", "NACK", "ASCII", "Information"};
}

} // namespace I2cCvt
