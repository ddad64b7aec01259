/*
 * Fills a settings block with the defaults, resolves the decode range and supplies the column
 * titles and widths. Both column lists depend on the extended flag, and the report relies on the
 * order of the titles.
 */
#include "plugins/dec_nec_ir/NecSettings.h"

namespace Nec {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->wDecoderFlags = 0;
    // Cleared first, so bits that no field covers end up 0.
    Word(cfg, 0) = Word(cfg, 1) = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iChannelMap[0] = 0;
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    if (Extended(cfg))
        return {"Status", "Address", "Command", "Stop", "ASCII"};
    return {"Status", "Address", "/Address", "Command", "/Command", "Stop", "ASCII"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    if (Extended(cfg))
        return {65, 70, 70, 45, 50, 0};
    return {65, 70, 70, 70, 70, 45, 50, 0};
}

} // namespace Nec
