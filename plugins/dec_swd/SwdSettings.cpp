/*
 * Reads and writes the decoder's settings in the configuration record and derives the sample range
 * and the report's column layout from them.
 */
#include "plugins/dec_swd/SwdSettings.h"

namespace Swd {

int ColourIndex(const _PLUGINCFG *cfg, int slot)
{
    // An unknown slot reads as colour 0, and SetColourIndex ignores it.
    return slot >= 0 && slot < kColourCount ? int(kColourSlots[slot].Get(cfg)) : 0;
}

void SetColourIndex(_PLUGINCFG *cfg, int slot, int colour)
{
    if (slot >= 0 && slot < kColourCount)
        kColourSlots[slot].Set(cfg, uint32_t(colour));
}

uint32_t FilterWord(const _PLUGINCFG *cfg)
{
    // The filter is stored in two fields; SetFilterWord splits it at the same width.
    return kFilterLow.get(cfg) | kFilterHigh.get(cfg) << kFilterLow.Width();
}

void SetFilterWord(_PLUGINCFG *cfg, uint32_t filter)
{
    kFilterLow.set(cfg, filter);
    kFilterHigh.set(cfg, filter >> kFilterLow.Width());
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = kInputs;
    cfg->wDecoderFlags = 0;
    for (int i = 0; i < kInputs; ++i)
        cfg->iChannelMap[i] = i;
    // AP kind other, access size 32, the whole filter; words 1 and 2 are all fields.
    cfg->dwSettings[0] = 0;
    // Must follow the clearing of word 0, or defaults stored there would be lost.
    WriteFieldDefaults(cfg, kFieldTable);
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
    // Without field lists the Information column shrinks to 1 and Data to 180.
    return {60, 60, 250, 60, fields ? 280 : 180, fields ? 250 : 1, 150};
}

} // namespace Swd
