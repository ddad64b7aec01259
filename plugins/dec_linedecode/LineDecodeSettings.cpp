#include "plugins/dec_linedecode/LineDecodeSettings.h"

namespace LineDecode {

const char *const kCodeNames[kCodeCount] = {
    "NRZI(Transition occurs for a one)", "NRZI(Transition occurs for a zero)", "Manchester (Thomas)",
    "Manchester (IEEE802.3)", "Differential Manchester", "Biphase Mark Decode", "Miller", "Modified Miller",
    "NRZ-Space"};

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = 1;
    cfg->dwFlags = kCfgDrawsItself;
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    cfg->dwSettings[kRangeWord] = 0;
    cfg->dwSettings[kOptionWord] = 0;
    cfg->dwSettings[kRateWord] = 0;
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *) { return {"Data"}; }

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *) { return {100}; }

} // namespace LineDecode
