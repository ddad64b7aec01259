#include "plugins/dec_spmi/SpmiSettings.h"

namespace spmi {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->dwSettings[0] = kDefaultWord0;
    cfg->dwSettings[1] = kDefaultColours0;
    cfg->dwSettings[2] = kDefaultColours1;
    cfg->wDecoderFlags = 1;
    cfg->iDlgResult = 1;
}

} // namespace spmi
