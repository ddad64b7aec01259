#include "plugins/dec_i2c_table/I2cCvtTabSettings.h"

#include <cmath>

namespace I2cCvt {

void WriteDefaultWords(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    Word(cfg, 0) = kMark;
    Word(cfg, 1) = kDefaultWord1;
    Word(cfg, 2) = 0;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    WriteDefaultWords(cfg);
    cfg->iDlgResult = 1;
}

double StretchThreshold(const _PLUGINCFG *cfg)
{
    const double whole = double(int32_t(Word(cfg, 3)));
    const double fraction = double(int32_t(Word(cfg, 4))) * std::pow(10.0, -double(int32_t(Word(cfg, 5))));
    if (cfg->u64SampleRate == 0)
        return 0;
    return (fraction + whole) / (1000000.0 / double(cfg->u64SampleRate));
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Status", "Address(7b)", "Data", "Description", "NACK", "ASCII", "Information"};
}

} // namespace I2cCvt
