/*
 * Supplies the default settings, the decode range and the report's column layout to the decoder,
 * its dialog and its report.
 */
#include "plugins/dec_smi/SmiSettings.h"

namespace Smi {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = 0;
    cfg->dwInputCount = 2;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    // Runs after the words are cleared, so bits outside the fields stay 0; word 1 becomes
    // 0x00067320.
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    // writeReport addresses these columns by number, and ColumnWidths lists its widths in the same
    // order.
    return {"Sel/Desel", "R/W", "Addr", "Data0", "Data1", "Data2", "Data3", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {80, 50, 50, 50, 50, 50, 50, 100};
}

} // namespace Smi
