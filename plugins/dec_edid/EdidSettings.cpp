#include "plugins/dec_edid/EdidSettings.h"

namespace Ddc {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    cfg->wDecoderFlags |= 1;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    Colours(cfg) = 0x76543210;
    cfg->dwSettings[2] = (cfg->dwSettings[2] & 0x00FFFFFFu) | 8u << 24 | 15u << 28;
    Options(cfg) = 0;
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    return ResolveDecodeRange(cfg, Options(cfg), 0, 4, DecodeRangeRule{});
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
