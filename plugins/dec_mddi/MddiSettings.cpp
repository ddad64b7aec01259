#include "plugins/dec_mddi/MddiSettings.h"

#include "plugins/framework/samples/CaptureMarks.h"

namespace Mddi {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    cfg->wDecoderFlags = 0;
    cfg->iChannelMap[0] = 0;
    // D0 on the next channel, as the dialog's Default puts it: STB and D0 on one channel would
    // show no data-strobe transitions at all.
    cfg->iChannelMap[1] = 1;
    cfg->dwSettings[kRangeWord] = cfg->dwSettings[kColourWord] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    const uint32_t from = kRangeFrom.get(cfg), to = kRangeTo.get(cfg);
    SampleRange r;
    r.start = from == 0 ? 1 : CaptureMark(cfg, from);
    r.end = CaptureMark(cfg, to); // a "To" of 0 is marker 0, the capture end
    return r;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Length", "Header", "Data", "Value", "CRC", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {100, 250, 250, 100, 100, 250};
}

} // namespace Mddi
