#include "plugins/dec_hid_i2c/HidI2cSettings.h"

namespace hidi2c {

void ApplyDefaults(PluginSettingsV2 &s)
{
    s.iChannelMap[kScl] = 0;
    s.iChannelMap[kSda] = 1;
    s.iChannelMap[kAttn] = 2;
    s.dwSettings[0] = 0;
    s.dwSettings[1] = kDefaultColours;
    s.dwSettings[2] = kDefaultFlags;
    s.wDecoderFlags = uint16_t(s.wDecoderFlags | kSetUp);
    s.dwInputCount = kInputs;
}

} // namespace hidi2c
