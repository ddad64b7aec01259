/*
 * Fills a settings block with its defaults and derives from a block the decode range and the
 * report's columns, whose titles and widths must change together because both follow Layout.
 */
#include "plugins/dec_unio/UnioSettings.h"

namespace Unio {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->wDecoderFlags = 0;
    cfg->iChannelMap[0] = 0;
    // Cleared before the field defaults go in: the other order would wipe them out.
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, DecodeRangeRule{});
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    const int data = Layout(cfg) == 0 ? 8 : 16;
    std::vector<std::string> titles{"Device Address", "Command", "Word Address MSB", "Word Address LSB"};
    for (int d = 0; d < data; ++d)
        titles.push_back("D" + std::to_string(d));
    titles.push_back("ASCII(D0-D" + std::to_string(data - 1) + ")");
    return titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    // Layouts other than 0 and 1 keep the list as it was.
    static std::vector<int32_t> current = {160, 80, 140, 140, 40, 40, 40, 40, 40, 40, 40, 40,
                                           40,  40, 40,  40,  40, 40, 40, 40, 150, 40, 40};
    const int layout = Layout(cfg);
    if (layout == 0 || layout == 1) {
        current = {160, 80, 140, 140};
        // Layout 0 gives 4 + 8 + 1 = 13 widths and layout 1 gives 21, one for each title.
        current.insert(current.end(), layout == 0 ? 8 : 16, 40);
        current.push_back(150);
    }
    return current;
}

} // namespace Unio
