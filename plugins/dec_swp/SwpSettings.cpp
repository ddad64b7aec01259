#include "plugins/dec_swp/SwpSettings.h"

namespace Swp {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = kSaved | kS2Stored;
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    cfg->dwSettings[1] = 0 | 1 << 4 | 2 << 8;
    cfg->dwSettings[0] = 0;
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    return ResolveDecodeRange(cfg, cfg->dwSettings[0], 0, 4, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *) { return {"Type", "Payload", "CRC16", "Information"}; }

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *) { return {50, 500, 100, 500}; }

} // namespace Swp
