/*
 * Fills the decoder's settings with defaults and names and sizes the report's columns.
 */
#include "plugins/dec_ist/ISTSettings.h"

namespace Ist {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    // Cleared first: afterwards it would erase the field defaults.
    for (int word : {kRangeWord, kColourWord, kSpareWord})
        cfg->dwSettings[word] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *) { return {"R/W", "Address", "Data", "CRC", "Status"}; }

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *) { return {90, 130, 130, 90, 150}; }

} // namespace Ist
