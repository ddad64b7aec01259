/*
 * Supplies the default settings, the decode range and the report's column layout.
 */
#include "plugins/dec_rt_swi/RtSwiSettings.h"

#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>

namespace RtSwi {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    // Cleared first because the fields cover only part of these words; word 2 is one 32-bit field.
    cfg->dwSettings[0] = cfg->dwSettings[1] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    // 0x10003200 gives n = 2 and m = 3, so marks 2 and 3.
    const uint32_t n = kRangeFrom.get(cfg), m = kRangeTo.get(cfg);
    int64_t start = n == 0 ? 0 : CaptureMark(cfg, n);
    int64_t end = CaptureMark(cfg, m);
    if (start >= end)
        std::swap(start, end);
    return {start, end};
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    std::vector<std::string> titles = {"C1", "C2"};
    for (int i = 0; i < 16; ++i)
        titles.push_back("D" + std::to_string(i));
    return titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    // One width per title, 18 in all.
    return std::vector<int32_t>(18, 50);
}

} // namespace RtSwi
