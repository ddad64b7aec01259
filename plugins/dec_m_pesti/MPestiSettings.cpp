#include "plugins/dec_m_pesti/MPestiSettings.h"

namespace MPesti {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = kSettingsValid;
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    cfg->dwSettings[0] = kDefaultColours;
    cfg->dwSettings[1] = kDefaultRangeWord;
    cfg->dwSettings[2] = 0;
    cfg->iDlgResult = 1;
}

} // namespace MPesti
