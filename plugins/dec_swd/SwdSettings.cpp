#include "plugins/dec_swd/SwdSettings.h"

namespace Swd {

int ColourIndex(const _PLUGINCFG *cfg, int slot)
{
    if (slot < 8)
        return int((cfg->dwSettings[1] >> (4 * slot)) & 0xF);
    return int((cfg->dwSettings[2] >> (4 * (slot - 8))) & 0xF);
}

void SetColourIndex(_PLUGINCFG *cfg, int slot, int colour)
{
    uint32_t &word = cfg->dwSettings[slot < 8 ? 1 : 2];
    const int shift = 4 * (slot < 8 ? slot : slot - 8);
    word = (word & ~(0xFu << shift)) | (uint32_t(colour & 0xF) << shift);
}

uint32_t FilterWord(const _PLUGINCFG *cfg)
{
    return (cfg->dwSettings[2] >> 12) | ((cfg->dwSettings[0] & kFilterBit20) ? 1u << 20 : 0);
}

void SetFilterWord(_PLUGINCFG *cfg, uint32_t filter)
{
    cfg->dwSettings[2] = (cfg->dwSettings[2] & 0xFFF) | ((filter & 0xFFFFF) << 12);
    cfg->dwSettings[0] = (cfg->dwSettings[0] & ~uint32_t(kFilterBit20)) | (((filter >> 20) & 1) ? uint32_t(kFilterBit20) : 0u);
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = kInputs;
    cfg->wDecoderFlags = kStored;
    for (int i = 0; i < kInputs; ++i)
        cfg->iChannelMap[i] = i;
    // AP kind other, access size 32, filter bit 20.
    cfg->dwSettings[0] = (1u << 17) | (1u << 23) | kFilterBit20;
    cfg->dwSettings[2] |= 0xFFFFF000u;
    for (int slot = 0; slot < kColourCount; ++slot)
        SetColourIndex(cfg, slot, slot);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    return ResolveDecodeRange(cfg, Options(cfg), 0, 4, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Select", "RnW", "Address (h)", "ACK", "Data", "Information", "Error Message"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    const uint32_t o = Options(cfg);
    const bool fields = (o & kShowDpFields) || (o & kShowApFields);
    return {60, 60, 250, 60, fields ? 280 : 180, fields ? 250 : 1, 150};
}

} // namespace Swd
