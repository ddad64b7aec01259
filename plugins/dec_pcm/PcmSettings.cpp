/*
 * Fills a settings block with the decoder's defaults and supplies the titles and widths of the
 * report columns. The channel count in the format word shapes both lists, which must stay equally
 * long: 9 entries when counted, 17 when unlimited.
 */
#include "plugins/dec_pcm/PcmSettings.h"

namespace Pcm {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 3;
    cfg->wDecoderFlags = 0;
    // Cleared first, so the field defaults land in zeroed words.
    Format(cfg) = Colours(cfg) = Options(cfg) = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->iChannelMap[2] = 2;
    cfg->iDlgResult = 1;
}

// Eight channel columns whatever the count, sixteen data columns when it is unlimited.
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    std::vector<std::string> titles;
    const bool unlimited = Unlimited(Format(cfg));
    for (int i = 1; i <= (unlimited ? 16 : 8); ++i)
        titles.push_back((unlimited ? "D" : "CH ") + std::to_string(i));
    titles.push_back("Information");
    return titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    std::vector<int32_t> widths(Unlimited(Format(cfg)) ? 16 : 8, 70);
    widths.push_back(240);
    return widths;
}

} // namespace Pcm
