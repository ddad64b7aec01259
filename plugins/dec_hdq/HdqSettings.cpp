#include "plugins/dec_hdq/HdqSettings.h"

#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>

namespace Hdq {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = kStoredMark;
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    cfg->dwSettings[0] = 0;
    cfg->dwSettings[1] = 0;
    cfg->dwSettings[2] = kDefaultColours;
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    const uint32_t word0 = cfg->dwSettings[0];
    const uint32_t n = word0 & 0xF, m = (word0 >> 4) & 0xF;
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
