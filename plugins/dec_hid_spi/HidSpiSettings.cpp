#include "plugins/dec_hid_spi/HidSpiSettings.h"

namespace hidspi {

void ApplyDefaults(PluginSettingsV2 &s)
{
    for (int32_t i = 0; i < kInputs; ++i)
        s.iChannelMap[i] = i;
    s.dwSettings[0] = 0;
    s.dwSettings[1] = kDefaultColours;
    s.dwSettings[2] = kDefaultFlags;
    s.wDecoderFlags = uint16_t(s.wDecoderFlags | kSetUp);
    s.dwInputCount = kInputs;
}

} // namespace hidspi
