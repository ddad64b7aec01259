/*
 * Fills a configuration with the decoder's defaults and supplies the report's column titles and
 * widths. Both lists take 8 or 16 data columns from ReportColumns and add one for Information, so
 * they stay equally long.
 */
#include "plugins/dec_i2s/I2sSettings.h"

namespace I2s {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 3;
    cfg->iDlgResult = 1;
    // Only the valid bit is set, which leaves eight columns and no waveform, playback or WAV file.
    cfg->wDecoderFlags = kValid;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->iChannelMap[2] = 2;
    cfg->dwSettings[0] = kDefaultOptions;
    cfg->dwSettings[1] = kDefaultTdmLengths;
    cfg->dwSettings[2] = kDefaultTdmSize;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    std::vector<std::string> titles;
    for (int i = 0; i < ReportColumns(cfg); ++i)
        titles.push_back("D" + std::to_string(i));
    titles.push_back("Information");
    return titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    std::vector<int32_t> widths(size_t(ReportColumns(cfg)), 70);
    widths.push_back(240);
    return widths;
}

} // namespace I2s
