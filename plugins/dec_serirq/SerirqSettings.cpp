/*
 * Supplies the default settings and the texts and widths of the report columns. Frames are counted
 * in two ways: FrameName takes a number from 1, FrameColumnTitle an index from 0, so the same
 * frame is number 3, "SMI#", in one and index 2, "SMI", in the other. ColumnTitles and
 * ColumnWidths both choose their layout by the Advance bit.
 */
#include "plugins/dec_serirq/SerirqSettings.h"

namespace Serirq {

namespace {

constexpr const char *kFrameNames[32] = {
    "IRQ0",       "IRQ1",       "SMI#",       "IRQ3",       "IRQ4",       "IRQ5",       "IRQ6",       "IRQ7",
    "IRQ8",       "IRQ9",       "IRQ10",      "IRQ11",      "IRQ12",      "IRQ13",      "IRQ14",      "IRQ15",
    "IOCHCK#",    "INTA#",      "INTB#",      "INTC#",      "INTD#",      "Unassign21", "Unassign22", "Unassign23",
    "Unassign24", "Unassign25", "Unassign26", "Unassign27", "Unassign28", "Unassign29", "Unassign30", "Unassign31"};

constexpr int kFrameColumns = 33;

} // namespace

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = kInputs;
    cfg->wDecoderFlags = 0;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->dwSettings[0] = cfg->dwSettings[1] = 0;
    // Has to follow the clearing above, which would otherwise wipe the defaults; the colours 0, 1,
    // 2 and 3 make word 1 0x3210.
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

// An empty text rather than null lets callers build a std::string from the result.
const char *FrameName(int frame) { return frame >= 1 && frame <= 32 ? kFrameNames[frame - 1] : ""; }

std::string FrameColumnTitle(int i)
{
    switch (i) {
    case 2: return "SMI";
    case 16: return "IOCHCK";
    case 17: return "INTA";
    case 18: return "INTB";
    case 19: return "INTC";
    case 20: return "INTD";
    default: break;
    }
    if (i >= 21 && i <= 30)
        return "U" + std::to_string(i + 1);
    return std::to_string(i);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    if (Options(cfg) & kAdvance)
        return {"IRQ/Data Frame", "Signal Sampled", "# of clocks past Start"};
    std::vector<std::string> titles = {"No.", "Mode"};
    for (int i = 0; i < kFrameColumns; ++i)
        titles.push_back(FrameColumnTitle(i));
    return titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    if (Options(cfg) & kAdvance)
        return {150, 150, 200, 0, 0, 30};
    return {70, 120, 30, 30, 50, 30};
}

} // namespace Serirq
