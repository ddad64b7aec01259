/*
 * Supplies the decoder's default settings, its decode range, and the report's column titles and
 * widths, which are fixed whatever the configuration holds.
 */
#include "plugins/dec_cbus/CbusSettings.h"

namespace Cbus {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    for (int word = 0; word < 3; ++word)
        cfg->dwSettings[word] = 0;
    // The other option bits stay.
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

// The order must match the report's Column enum, which indexes this list.
std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Header", "Ctrl", "SRC Packet", "SINK Packet", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {80, 100, 200, 200, 200};
}

} // namespace Cbus
