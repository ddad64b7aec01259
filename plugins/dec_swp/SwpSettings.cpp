/*
 * Supplies the defaults, decode range and report columns that the plug-in descriptor, decoder and
 * report take from the configuration.
 */
#include "plugins/dec_swp/SwpSettings.h"

namespace Swp {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = 0;
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    cfg->dwSettings[0] = cfg->dwSettings[1] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

// The order must match the column numbers in the report, and ColumnWidths needs one width for each
// title.
std::vector<std::string> ColumnTitles(const _PLUGINCFG *) { return {"Type", "Payload", "CRC16", "Information"}; }

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *) { return {50, 500, 100, 500}; }

} // namespace Swp
