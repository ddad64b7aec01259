/*
 * Writes the default FlexRay settings, turns the two stored range choices into a sample range, and
 * supplies the titles and widths of the 17 report columns.
 */
#include "plugins/dec_flexray/FlexRaySettings.h"

namespace FlexRay {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    // Written, RxD/RxEN without the enable line, channel A, detected rate; colour nibble 15 kept.
    cfg->wDecoderFlags = 0;
    cfg->dwFlags = 0;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->dwSettings[0] = 0;
    // This relies on the words zeroed above: the flag word then becomes 37, made of written (1),
    // source 2 in bits 1-2 (4) and detected rate (32).
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    uint32_t from = kRangeFrom.get(cfg), to = kRangeTo.get(cfg);
    if (from > 6)
        from = 0;
    if (to > 6)
        to = 0;
    DecodeRangeRule rule;
    rule.start0 = DecodeRangeRule::Start0::kSample1;
    return ResolveDecodeRange(cfg, from, to, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"RPNCS", "Frame Id", "Pay Len", "HCRC(h)", "Cyc Cnt", "D0", "D1", "D2", "D3", "D4", "D5",
            "D6",    "D7",       "CRC(h)",  "DTS",     "ASCII(D0-D7)", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {55, 70, 70, 70, 70, 40, 40, 40, 30, 40, 40, 40, 40, 70, 40, 120, 180};
}

} // namespace FlexRay
