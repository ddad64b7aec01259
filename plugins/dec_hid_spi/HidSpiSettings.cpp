#include "plugins/dec_hid_spi/HidSpiSettings.h"

namespace hidspi {

void ApplyDefaults(PluginSettingsV2 &s)
{
    for (int32_t i = 0; i < kInputs; ++i)
        s.iChannelMap[i] = i;
    s.dwSettings[0] = 0;
    s.dwSettings[1] = 0;
    // The other option bits stay.
    WriteFieldDefaults(&s, kFieldTable);
    s.dwInputCount = kInputs;
}

} // namespace hidspi
