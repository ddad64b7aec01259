#include "plugins/dec_peci/PeciSettings.h"

namespace Peci {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = uint16_t(cfg->wDecoderFlags | 1);
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    cfg->dwSettings[0] = 0;
    cfg->dwSettings[1] = kDefaultColours;
    cfg->dwSettings[2] = 0;
    cfg->iDlgResult = 1;
}

} // namespace Peci
