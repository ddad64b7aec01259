#include "plugins/dec_mctp_i3c/MctpSettings.h"

#include "common/mctp/MctpAddressList.h"
#include "plugins/framework/export/MsgStore.h"

namespace mctp {

void ApplyMctpDefaults(PluginSettingsV2 *s)
{
    s->iChannelMap[0] = 0;
    s->iChannelMap[1] = 1;
    WriteFieldDefaults(s, kFieldTable); // of word 0 only the range
}

std::string HostAddressFilePath()
{
    char folder[261] = {};
    if (!GetMsgInfo(0, folder))
        return std::string();
    folder[260] = 0;
    return folder[0] ? AddressFilePath(folder) : std::string();
}

} // namespace mctp
