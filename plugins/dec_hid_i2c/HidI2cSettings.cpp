/*
 * Resets a settings block to the plug-in's defaults, clearing three words before the field table
 * fills them in.
 */
#include "plugins/dec_hid_i2c/HidI2cSettings.h"

namespace hidi2c {

void ApplyDefaults(PluginSettingsV2 &s)
{
    s.iChannelMap[kScl] = 0;
    s.iChannelMap[kSda] = 1;
    s.iChannelMap[kAttn] = 2;
    for (int word = 0; word < 3; ++word)
        s.dwSettings[word] = 0;
    // The host's option bits stay.
    WriteFieldDefaults(&s, kFieldTable);
    s.dwInputCount = kInputs;
}

} // namespace hidi2c
