#include "plugins/dec_usb_pd/PdSettings.h"

namespace PdSettings {

void Reset(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    // Range choices cleared; the VDM, detail and symbol bits stay.
    cfg->dwSettings[0] &= 0xE0000000u;
    cfg->dwSettings[1] = 0x00543210u | (cfg->dwSettings[1] & 0xFF000000u);
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    Reset(cfg);
    cfg->wDecoderFlags = 1;
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    return ResolveDecodeRange(cfg, cfg->dwSettings[0], 0, 4, DecodeRangeRule{});
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"SOP_Sequence",    "Header(h)", "Message Type", "Port Data/Power Role", "Cable Plug",
            "Rev.",            "Msg ID",    "Obj(s) Cnt",   "Extended",             "Extended Msg Hdr(h)",
            "Data Obj(s)(h)", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {100, 65, 145, 155, 85, 40, 60, 75, 75, 120, 600, 170};
}

} // namespace PdSettings
