/*
 * Reads and writes the decoder's settings block and derives from it the sample range, the column
 * titles and the column widths. Titles and widths both depend on the framing and must stay in step
 * with the columns the report fills.
 */
#include "plugins/dec_sdq/SdqSettings.h"

#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>

namespace Sdq {

namespace {
int32_t g_widths[32] = {};
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    // Cleared first, so bits that belong to no field end up 0.
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    const uint32_t n = kRangeFrom.get(cfg), m = kRangeTo.get(cfg);
    // A choice of 0 means sample 0 here, but for the end it goes through CaptureMark.
    int64_t start = n == 0 ? 0 : CaptureMark(cfg, n);
    int64_t end = CaptureMark(cfg, m);
    if (start >= end)
        std::swap(start, end);
    return {start, end};
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    if (GapFramed(cfg))
        return {"Cmd(h)", "Length", "Data(h)", "ASCII"};
    return {"Cmd(h)", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "CRC"};
}

void WriteColumnWidths(const _PLUGINCFG *cfg)
{
    if (GapFramed(cfg)) {
        const int32_t w[5] = {70, 70, 600, 250, 0};
        std::copy(w, w + 5, g_widths);
    } else {
        const int32_t w[11] = {150, 50, 50, 50, 50, 50, 50, 50, 50, 150, 0};
        std::copy(w, w + 11, g_widths);
    }
}

const int32_t *ColumnWidthTable() { return g_widths; }

} // namespace Sdq
