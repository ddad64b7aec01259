/*
 * Writes the decoder's default settings into the host's configuration and derives from stored
 * settings the sample range to decode and the report's column titles.
 */
#include "plugins/dec_hdq/HdqSettings.h"

#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>

namespace Hdq {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    // Zeroed first so that bits belonging to no field start at 0; the field defaults then fill in
    // theirs, giving word 2 the value 0x653210.
    for (int word = 0; word < 3; ++word)
        cfg->dwSettings[word] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    const uint32_t n = kRangeFrom.get(cfg), m = kRangeTo.get(cfg);
    int64_t start = n == 0 ? 0 : CaptureMark(cfg, n);
    int64_t end = CaptureMark(cfg, m);
    if (end < start)
        std::swap(start, end);
    return {start, end};
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    if (RegisterLayout(cfg))
        return {"Address/Command Code", "Write/Read", "Content", "Units"};
    return {"Address/Command Code", "Write/Read", "Data/Content", "Units", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {220, 120, 200, 80, 180, 180, 188, 35, 110, 200, 160, 800};
}

} // namespace Hdq
