#include "plugins/dec_sgpio/SgpioSettings.h"

#include <cstdio>

namespace Sgpio {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = 0;
    cfg->dwInputCount = 4;
    for (int k = 0; k < 4; ++k)
        cfg->iChannelMap[k] = k;
    cfg->dwSettings[kColourWord] = cfg->dwSettings[kRangeWord] = cfg->dwSettings[kModeWord] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    if (UserMode(cfg))
        return {"State", "Dir", "D_0", "D_1", "D_2", "D_3", "D_4", "D_5", "D_6", "D_7"};
    const std::vector<std::string> out = {"Activity(ODn.0)", "Locate/Vender Specific(ODn.1)",
                                          "Locate/Vender Specific(ODn.2)"};
    const std::vector<std::string> in = {"Vender Specific(IDn.0)", "Vender Specific(IDn.1)", "Vender Specific(IDn.2)"};
    std::vector<std::string> titles = {"Device"};
    const int lines = DataLines(cfg);
    if (lines & 1) {
        titles.push_back("LOAD");
        titles.insert(titles.end(), out.begin(), out.end());
    }
    if (lines & 2)
        titles.insert(titles.end(), in.begin(), in.end());
    return titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *) { return {100, 50, 120, 180, 180, 140, 140, 140, 140, 140}; }

std::string FormatHexDigits(int bits, uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", (bits + 3) / 4, value);
    return text;
}

std::string FormatHexDigitsH(int bits, uint32_t value) { return FormatHexDigits(bits, value) + "h"; }

} // namespace Sgpio
