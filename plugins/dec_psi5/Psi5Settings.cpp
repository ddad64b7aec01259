#include "plugins/dec_psi5/Psi5Settings.h"

#include <algorithm>

namespace psi5 {

using tmpl::GetField;
using tmpl::SetField;

const char *const kRegionShortNames[kRegions] = {"Msg", "FCtrl", "Status", "RegB", "RegA"};
const char *const kRegionTitles[kRegions] = {"Msg", "Frame Ctrl", "Status", "Region B", "Region A"};

Options DefaultOptions()
{
    return Options();
}

Options ReadOptions(const uint32_t *w)
{
    Options o;
    const uint32_t opt = w[tmpl::kOptions], reg = w[kRegionWord];
    o.from = GetField(opt, 0, 4);
    o.to = GetField(opt, 4, 4);
    o.rate = GetField(opt, 8, 2);
    o.dataBits = GetField(opt, 10, 6);
    o.check = GetField(opt, 16, 3);
    o.polarity = GetField(opt, 19, 1);
    o.tolerance = GetField(opt, 20, 4);
    o.manchester = GetField(opt, 24, 1);
    o.version = GetField(opt, 25, 3);
    o.customNs = int32_t(w[tmpl::kOptionValue]);
    o.split = GetField(reg, 0, 1) != 0;
    o.messaging = GetField(reg, 1, 1) ? 2 : 0;
    o.frameControl = int32_t(GetField(reg, 2, 3));
    o.status = int32_t(GetField(reg, 5, 2));
    o.regionB = int32_t(GetField(reg, 7, 4));
    for (int k = 0; k < 3; ++k)
        o.colours[k] = GetField(w[tmpl::kColorsLow], 4 * k, 4);
    return o;
}

void WriteOptions(const Options &o, uint32_t *w)
{
    uint32_t &opt = w[tmpl::kOptions];
    SetField(opt, 0, 4, o.from);
    SetField(opt, 4, 4, o.to);
    SetField(opt, 8, 2, o.rate);
    SetField(opt, 10, 6, o.dataBits);
    SetField(opt, 16, 3, o.check);
    SetField(opt, 19, 1, o.polarity);
    SetField(opt, 20, 4, o.tolerance);
    SetField(opt, 24, 1, o.manchester);
    SetField(opt, 25, 3, o.version);
    w[tmpl::kOptionValue] = uint32_t(o.customNs);
    uint32_t &reg = w[kRegionWord];
    SetField(reg, 0, 1, o.split ? 1 : 0);
    SetField(reg, 1, 1, o.messaging > 1 ? 1 : 0);
    SetField(reg, 2, 3, uint32_t(std::clamp(o.frameControl, 0, 4)));
    SetField(reg, 5, 2, uint32_t(std::clamp(o.status, 0, 2)));
    SetField(reg, 7, 4, uint32_t(std::clamp(o.regionB, 0, 12)));
    for (int k = 0; k < 3; ++k)
        SetField(w[tmpl::kColorsLow], 4 * k, 4, o.colours[k]);
}

Regions GetRegions(const Options &o, int32_t l)
{
    Regions r;
    const int32_t widths[4] = {o.messaging > 1 ? 2 : 0, o.frameControl, o.status, o.regionB};
    int32_t sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += widths[i];
    if (l < sum) {
        r.width[4] = l;
        return r;
    }
    for (int i = 0; i < 4; ++i)
        r.width[i] = widths[i];
    r.width[4] = l - sum;
    r.inUse = o.split && sum > 0;
    return r;
}

void ApplyDefaults(PluginSettingsV2 &s)
{
    s.iChannelMap[0] = 0;
    WriteOptions(DefaultOptions(), s.dwSettings);
    s.dwInputCount = 1;
}

} // namespace psi5
