#include "plugins/dec_flexray/FlexRaySettings.h"

namespace FlexRay {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->wDecoderFlags = 37; // written, RxD/RxEN without the enable line, channel A, detected rate
    cfg->dwFlags = 0;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    uint64_t word = ColourWord(cfg) & (uint64_t(0xF) << 60); // field 15 kept
    for (int k = 0; k < kColourFields; ++k)
        word |= uint64_t(k) << (4 * k);
    SetColourWord(cfg, word);
    cfg->dwSettings[0] = 0;
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    uint32_t word = cfg->dwSettings[0] & 0xFF;
    if ((word & 0xF) > 6)
        word &= 0xF0;
    if ((word >> 4) > 6)
        word &= 0x0F;
    DecodeRangeRule rule;
    rule.start0 = DecodeRangeRule::Start0::kSample1;
    return ResolveDecodeRange(cfg, word, 0, 4, rule);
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
