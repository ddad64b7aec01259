/*
 * Fills a settings block with the decoder's defaults and supplies the titles and widths of the
 * report columns, sixteen for data and one for information.
 */
#include "plugins/dec_tdm/TdmSettings.h"

namespace Tdm {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 3;
    cfg->iDlgResult = 1;
    cfg->wDecoderFlags = 0;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->iChannelMap[2] = 2;
    // Cleared first, because the field defaults are then written into these words.
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    std::vector<std::string> titles;
    for (int i = 1; i <= 16; ++i)
        titles.push_back("D" + std::to_string(i));
    titles.push_back("Information");
    return titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    // Static, so that a slot width without a case, such as 20, returns the previous list, which is
    // empty at first.
    static std::vector<int32_t> widths;
    int data = 0;
    switch (SlotBits(cfg)) {
    case 8: data = 70; break;
    case 16: data = 81; break;
    case 24: data = 91; break;
    case 32: data = 110; break;
    default: return widths;
    }
    widths.assign(16, data);
    widths.push_back(240);
    return widths;
}

} // namespace Tdm
