/*
 * Supplies the decoder's starting configuration, the line code names in the order of Code, and a
 * single "Data" column, 100 wide, whatever the configuration holds.
 */
#include "plugins/dec_linedecode/LineDecodeSettings.h"

namespace LineDecode {

const char *const kCodeNames[kCodeCount] = {
    "NRZI(Transition occurs for a one)", "NRZI(Transition occurs for a zero)", "Manchester (Thomas)",
    "Manchester (IEEE802.3)", "Differential Manchester", "Biphase Mark Decode", "Miller", "Modified Miller",
    "NRZ-Space"};

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwFlags = kCfgDrawsItself;
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    // Cleared as whole words first, so bits that no field covers keep no old value; the table's
    // defaults go on top.
    for (int word : {kRangeWord, kOptionWord, kRateWord})
        cfg->dwSettings[word] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *) { return {"Data"}; }

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *) { return {100}; }

} // namespace LineDecode
