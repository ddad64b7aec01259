#include "plugins/dec_cbus/CbusSettings.h"

namespace Cbus {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = uint16_t(cfg->wDecoderFlags | 1);
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    cfg->dwSettings[0] = 0;
    cfg->dwSettings[1] = kDefaultColours;
    cfg->dwSettings[2] = 0;
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    return ResolveDecodeRange(cfg, cfg->dwSettings[0], 0, 4, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Header", "Ctrl", "SRC Packet", "SINK Packet", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {80, 100, 200, 200, 200};
}

} // namespace Cbus
