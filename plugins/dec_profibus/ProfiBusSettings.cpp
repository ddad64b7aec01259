/*
 * Maps colours to palette indices, fills a fresh configuration and resolves the decode range, all
 * through the field table in the header.
 */
#include "plugins/dec_profibus/ProfiBusSettings.h"

namespace ProfiBus {

int ColourIndex(const _PLUGINCFG *cfg, Colour colour)
{
    // A value outside the table gives index 0 instead of reading past its end.
    return colour >= 0 && colour < kColourCount ? int(kColourSlots[colour].Get(cfg)) : 0;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    // Cleared before the field defaults are written, so they start from zero words.
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo,
                              DecodeRangeRule{DecodeRangeRule::Start0::kSample0,
                                              DecodeRangeRule::End0::kCaptureEndLess1,
                                              DecodeRangeRule::Swap::kWhenLess});
}

} // namespace ProfiBus
