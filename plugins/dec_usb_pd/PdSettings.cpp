/*
 * Puts the decoder's defaults into the host's configuration and supplies the decode range and the
 * report's columns. WriteDefaults builds on Reset, which spares the flags word and the fields
 * marked as not defaulted.
 */
#include "plugins/dec_usb_pd/PdSettings.h"

namespace PdSettings {

void Reset(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    // Word 0 cleared but the VDM, detail and symbol bits; slots 6 and 7 of word 1 stay.
    cfg->dwSettings[0] &= kVdmNames.Mask() | kDetailReport.Mask() | kSymbolView.Mask();
    // The field table has entries in this flags word, so it is saved and put back around the
    // default write.
    const uint16_t flags = cfg->wDecoderFlags;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->wDecoderFlags = flags;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    Reset(cfg);
    // Must follow Reset, which preserves the flags, and precede the initialised bit, which it
    // would wipe.
    cfg->wDecoderFlags = 0;
    kInitialised.set(cfg, true);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, DecodeRangeRule{});
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"SOP_Sequence",    "Header(h)", "Message Type", "Port Data/Power Role", "Cable Plug",
            "Rev.",            "Msg ID",    "Obj(s) Cnt",   "Extended",             "Extended Msg Hdr(h)",
            "Data Obj(s)(h)", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    // One width for each title of ColumnTitles, in the same order; change both lists together.
    return {100, 65, 145, 155, 85, 40, 60, 75, 75, 120, 600, 170};
}

} // namespace PdSettings
