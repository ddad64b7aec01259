/*
 * Writes the default settings and supplies the report's column titles and widths; the three
 * setting words are cleared before the field table's defaults go in, and titles and widths share
 * one column order.
 */
#include "plugins/dec_oatc6/Oatc6Settings.h"

namespace Oatc6 {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 4;
    for (int i = 0; i < 4; ++i)
        cfg->iChannelMap[i] = i;
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Type", "Header", "SDI Data", "SDO Data", "Footer", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {85, 230, 280, 280, 230, 250};
}

} // namespace Oatc6
