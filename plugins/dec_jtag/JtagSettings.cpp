#include "plugins/dec_jtag/JtagSettings.h"

namespace jtag {

void ApplyDefaults(PluginSettingsV2 &s)
{
    s.dwInputCount = 5;
    // Only the low half of the flags word belongs to these options.
    s.wDecoderFlags = uint16_t(kDefaultFlags);
    for (int i = 0; i < kInputs; ++i)
        s.iChannelMap[i] = i;
    s.dwSettings[0] = DefaultWord(kFields, 0);
    WriteFieldDefaults(&s, kFieldTable);
}

} // namespace jtag
