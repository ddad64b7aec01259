/*
 * Writes the default configuration and supplies the report's column titles and widths, which must
 * stay equal in number and order.
 */
#include "plugins/dec_wiegand/WiegandSettings.h"

namespace Wiegand {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = 0;
    cfg->dwInputCount = 2;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->dwSettings[kColourWord] = cfg->dwSettings[kRangeWord] = cfg->dwSettings[kSpareWord] = 0;
    // Runs after the words are zeroed, leaving 0x10 in the colour word.
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "Even parity", "Odd parity", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *) { return {40, 40, 40, 40, 40, 40, 40, 40, 100, 100, 100}; }

} // namespace Wiegand
