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
    // A block the dialog has written keeps its settings.
    if (cfg->dwSettings[kControl] & kValid)
        return;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    WriteBuiltInDefaults(cfg);
}

} // namespace SoundWire
