/*
 * Fills a settings block with its defaults and makes the texts that depend on it: column title,
 * input names and values. Names and values follow the mode and the width held to 4..32, so they
 * change with the block.
 */
#include "plugins/dec_adc/AdcSettings.h"

#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>

namespace Adc {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 10;
    for (int i = 0; i < 10; ++i)
        cfg->iChannelMap[i] = i;
    cfg->dwSettings[kModeWord] = 0;
    cfg->dwSettings[kOptionWord] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    return {Signed(cfg) ? "DATA (Signed Mode)" : "DATA(Unsigned Mode)"};
}

std::vector<std::string> ChannelNames(const _PLUGINCFG *cfg)
{
    std::vector<std::string> names;
    if (Mode(cfg) & 1)
        names.push_back("CLK");
    if ((Mode(cfg) & 3) == 3)
        names.push_back("CS(OE)");
    const int n = Width(cfg);
    const bool msb = MsbFirst(cfg);
    for (int k = 0; k < n; ++k) {
        char name[24];
        // The width is at least 4, so the first and last bit are never the same one. Eight bits
        // LSB first run from "DB0(LSB)" to "DB7(MSB)".
        const char *suffix = k == 0 ? (msb ? "(MSB)" : "(LSB)") : k == n - 1 ? (msb ? "(LSB)" : "(MSB)") : "";
        std::snprintf(name, sizeof name, "DB%d%s", k, suffix);
        names.push_back(name);
    }
    return names;
}

void MendDisplayFormat(_PLUGINCFG *cfg)
{
    if (cfg->dwRadix == 4 || cfg->dwRadix > 5)
        cfg->dwRadix = 0;
}

std::string ValueText(const _PLUGINCFG *cfg, uint32_t value)
{
    char text[128] = {};
    // Signed codes arrive already sign-extended, so 0xFFFFFF80 prints as -128.
    if (Signed(cfg))
        std::snprintf(text, sizeof text, "%d", int32_t(value));
    else
        FormatValueDefault(cfg->dwFlags, value, cfg->dwRadix, Width(cfg), text, sizeof text);
    return text;
}

} // namespace Adc
