#include "plugins/dec_dpaux/DpAuxSettings.h"

namespace DpAux {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags |= 1;
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    Options(cfg) = kDefaultOptions;
    Colours(cfg) = kDefaultColours;
    Version(cfg) = kDefaultVersion;
    cfg->iDlgResult = 1;
}

void MigrateLayout(_PLUGINCFG *cfg)
{
    if (LayoutOf(cfg) != 1)
        return;
    for (int m = 0; m < 3; ++m)
        cfg->iChannelMap[10 + m] = cfg->iChannelMap[m];
    const uint32_t mode = ModeOf(cfg);
    // A mode beyond the three keeps its channel: no slot of its own was ever written.
    if (mode < 3)
        cfg->iChannelMap[0] = cfg->iChannelMap[10 + mode];
    Options(cfg) = (Options(cfg) & 0x00FFFFFFu) | (2u << 24);
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    return ResolveDecodeRange(cfg, Options(cfg), 0, 4, DecodeRangeRule{});
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    if (LayoutOf(cfg) == 0)
        return {};
    switch (ModeOf(cfg)) {
    case kModeHpd: return {"Event", "Period"};
    case kModePwr: return {"State"};
    default: return {"SYNC", "Command", "Address(h)", "Len", "Data(h)", "Description", "Data rate", "Error"};
    }
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {200, 150, 80, 40, 400, 300, 140, 50};
}

} // namespace DpAux
