#include "plugins/dec_edid/EdidSettings.h"

namespace Ddc {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    // The option word whole; the low bytes of word 2 and the other option bits stay.
    Options(cfg) = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, DecodeRangeRule{});
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Address(h)", "Offset(h)", "EDID Register Name", "EDID Data"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {90, 150, 500, 500};
}

} // namespace Ddc
