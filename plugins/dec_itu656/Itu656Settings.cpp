/*
 * Fills a block with the decoder's defaults and supplies the report's column titles and widths,
 * which must match in number. The setting words are zeroed before the field defaults, clearing
 * bits no field covers.
 */
#include "plugins/dec_itu656/Itu656Settings.h"

namespace Itu656 {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 9;
    for (int k = 0; k < kSlots; ++k)
        cfg->iChannelMap[k] = k;
    for (int word : {kColourWord, kRangeWord, kRawWord})
        cfg->dwSettings[word] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"SAV", "CB", "Y", "CR", "y", "CB", "Y", "CR", "y", "EAV", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {200, 50, 50, 50, 50, 50, 50, 50, 50, 200, 100};
}

} // namespace Itu656
