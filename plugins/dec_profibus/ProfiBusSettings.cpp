#include "plugins/dec_profibus/ProfiBusSettings.h"

namespace ProfiBus {

ColourField FieldOf(Colour colour)
{
    static const ColourField kFields[13] = {{0, 20}, {0, 24}, {0, 28}, {1, 0},  {1, 4},  {1, 8}, {1, 12},
                                            {1, 16}, {1, 20}, {1, 24}, {0, 8},  {0, 12}, {0, 16}};
    return kFields[colour];
}

int ColourIndex(const _PLUGINCFG *cfg, Colour colour)
{
    const ColourField f = FieldOf(colour);
    return int((cfg->dwSettings[f.word] >> f.shift) & 0xF);
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    cfg->dwSettings[0] = kDefaultWord0;
    cfg->dwSettings[1] = kDefaultWord1;
    cfg->dwSettings[2] = kDefaultBaud;
    cfg->wDecoderFlags |= kAutoDetect;
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    return ResolveDecodeRange(cfg, cfg->dwSettings[0], 0, 4,
                              DecodeRangeRule{DecodeRangeRule::Start0::kSample0,
                                              DecodeRangeRule::End0::kCaptureEndLess1,
                                              DecodeRangeRule::Swap::kWhenLess});
}

} // namespace ProfiBus
