/*
 * Fits a rate to the nearest entry of an ascending table, fills a host block not yet marked valid
 * with the default settings, and answers the report's column titles and widths.
 */
#include "plugins/dec_pdm/PdmSettings.h"

namespace Pdm {

int64_t SnapToTable(int64_t v, const int32_t *table, int n)
{
    for (int i = 0; i + 1 < n; ++i) {
        const int64_t lo = table[i], hi = table[i + 1];
        if (hi < v)
            continue;
        if (v == lo || v == hi)
            return v;
        // A decimation of 80 lies 16 from both 64 and 96 and becomes 96.
        if (lo < v && v < hi)
            return (v - lo) < (hi - v) ? lo : hi;
        // Below this pair: a value under the first entry stays as it is.
    }
    return v;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    if (cfg->wDecoderFlags & kValid)
        return;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    Mode(cfg) = Rates(cfg) = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *) { return {"L", "R", "Information"}; }

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *) { return {100, 100, 300}; }

} // namespace Pdm
