#include "plugins/dec_cxpi/CxpiSettings.h"

namespace cxpi {

using tmpl::GetField;
using tmpl::SetField;

const uint32_t kStandardRates[kRates] = {20000, 19200, 10000, 9600, 4800, 2400};

double Options::ChosenRate() const
{
    if (rate < uint32_t(kRates))
        return double(kStandardRates[rate]);
    if (rate == kCustomRate)
        return customRate > 0 ? double(customRate) : 20000.0;
    if (rate == kAutoRate)
        return 0.0;
    return 20000.0; // any other value reads as the first choice
}

Options DefaultOptions()
{
    return Options();
}

Options ReadOptions(const uint32_t *w)
{
    Options o;
    const uint32_t v = w[tmpl::kOptions];
    o.from = GetField(v, 0, 4);
    o.to = GetField(v, 4, 4);
    o.rate = GetField(v, 8, 4);
    o.encoding = GetField(v, 12, 1);
    o.polarity = GetField(v, 13, 1);
    o.tolerance = GetField(v, 14, 4);
    o.samplePoint = GetField(v, 18, 3);
    o.crc8 = GetField(v, 21, 3);
    o.crc16 = GetField(v, 24, 2);
    o.detectPtype = GetField(v, 26, 1);
    o.checkCounter = GetField(v, 27, 1);
    o.dataColumns = GetField(v, 28, 1);
    o.customRate = int32_t(w[tmpl::kOptionValue]);
    for (int k = 0; k < 4; ++k)
        o.colours[k] = GetField(w[tmpl::kColorsLow], 4 * k, 4);
    return o;
}

void WriteOptions(const Options &o, uint32_t *w)
{
    uint32_t &v = w[tmpl::kOptions];
    SetField(v, 0, 4, o.from);
    SetField(v, 4, 4, o.to);
    SetField(v, 8, 4, o.rate);
    SetField(v, 12, 1, o.encoding);
    SetField(v, 13, 1, o.polarity);
    SetField(v, 14, 4, o.tolerance);
    SetField(v, 18, 3, o.samplePoint);
    SetField(v, 21, 3, o.crc8);
    SetField(v, 24, 2, o.crc16);
    SetField(v, 26, 1, o.detectPtype ? 1 : 0);
    SetField(v, 27, 1, o.checkCounter ? 1 : 0);
    SetField(v, 28, 1, o.dataColumns);
    w[tmpl::kOptionValue] = uint32_t(o.customRate);
    for (int k = 0; k < 4; ++k)
        SetField(w[tmpl::kColorsLow], 4 * k, 4, o.colours[k]);
}

void ApplyDefaults(PluginSettingsV2 &s)
{
    s.iChannelMap[0] = 0;
    WriteOptions(DefaultOptions(), s.dwSettings);
    s.dwInputCount = 1;
}

} // namespace cxpi
