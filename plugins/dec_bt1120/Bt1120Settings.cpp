/*
 * Supplies the plug-in's default settings and the titles and widths of its report columns.
 */
#include "plugins/dec_bt1120/Bt1120Settings.h"

namespace Bt1120 {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 9;
    for (int k = 0; k < kSlots; ++k)
        cfg->iChannelMap[k] = k;
    // This default already carries the dialog's mark, 0x0C000000 with bit 27 set and the top
    // nibble clear, so the dialog loads these values as stored ones.
    cfg->dwSettings[kRangeWord] = kDefaultRangeWord;
    cfg->dwSettings[kStreamWord] = 0;
    cfg->dwSettings[kColourWord] = kDefaultColours;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"S/EAV0", "S/EAV1", "S/EAV2", "S/EAV3", "LN", "YCR/CCR", "D0", "D1",
            "D2",     "D3",     "D4",     "D5",     "D6", "D7",      "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {110, 110, 110, 110, 60, 60, 40, 40, 40, 40, 40, 40, 40, 40, 110, 110, 110, 100};
}

} // namespace Bt1120
