/*
 * Fills a fresh settings block from the field table and supplies the report's column titles and
 * widths.
 */
#include "plugins/dec_i80/I80Settings.h"

namespace I80 {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 11;
    // Comes to 1: written bit set, D/C bit clear, so the dialog loads this block instead of its
    // own defaults.
    cfg->wDecoderFlags = uint16_t(DefaultWord(kFields, kDecoderFlagsWord));
    for (int k = 0; k < kSlots; ++k)
        cfg->iChannelMap[k] = k;
    // 8 bit, LSB first, 8 columns
    for (int word : {kRangeWord, kColourWord, kBusWord})
        cfg->dwSettings[word] = DefaultWord(kFields, uint8_t(word));
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Data/Command", "Write/Read", "Data", "ASCII"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {100, 90, 100, 70};
}

} // namespace I80
