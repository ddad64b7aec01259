#include "plugins/dec_lpc/LpcSettings.h"

namespace Lpc {

int SlotColour(const _PLUGINCFG *cfg, int slot)
{
    return slot >= 0 && slot < 16 ? int(kColourSlots[slot].Get(cfg)) : 0;
}

void SetRangeAndMask(_PLUGINCFG *cfg, uint32_t from, uint32_t to, uint16_t mask)
{
    kRangeFrom.set(cfg, from);
    kRangeTo.set(cfg, to);
    kReportMaskField.set(cfg, mask);
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = kInputs;
    // Stored, bit 3 as the plug-in always wrote it, and the rising edge; byte 1689 stays.
    cfg->wDecoderFlags = 0;
    for (int i = 0; i < kInputs; ++i)
        cfg->iChannelMap[i] = i;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Field", "#Clocks", "LAD", "Comment"};
}

} // namespace Lpc
