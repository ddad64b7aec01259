#include "plugins/dec_soundwire/SoundWireSettings.h"

namespace SoundWire {

void WriteBuiltInDefaults(_PLUGINCFG *cfg)
{
    cfg->dwSettings[kControl] = kDefaultControl;
    cfg->dwSettings[kAudioRate] = kDefaultAudioRate;
    cfg->dwSettings[kPdmRate] = kDefaultPdmRate;
    cfg->dwSettings[kAudioView] = kDefaultAudioView;
    cfg->dwSettings[kFrameShape] = kDefaultFrameShape;
    cfg->dwSettings[kPortTiming] = 0;
    cfg->dwSettings[kPortLayout] = 0;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    WriteBuiltInDefaults(cfg);
    cfg->wDecoderFlags |= 1;
}

} // namespace SoundWire
