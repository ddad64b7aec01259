#include "plugins/dec_dpaux/DpAuxSettings.h"

namespace DpAux {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    // Words 0-2 whole; the other option bits stay.
    for (int word = 0; word < 3; ++word)
        cfg->dwSettings[word] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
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
    kLayoutField.set(cfg, 2);
    kCodingField.set(cfg, 0);
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, DecodeRangeRule{});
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
