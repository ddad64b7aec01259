#include "plugins/dec_soundwire/SoundWireSettings.h"

namespace SoundWire {

void WriteBuiltInDefaults(_PLUGINCFG *cfg)
{
    for (int w = kControl; w <= kPortLayout; ++w)
        cfg->dwSettings[w] = 0;
    cfg->dwSettings[kPdmRate] = kPdmRateUnread;
    cfg->dwSettings[kAudioView] = kAudioViewUnread;
    const uint16_t flags = cfg->wDecoderFlags;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->wDecoderFlags = flags; // only the seven words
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
