/*
 * Resets a configuration to one input on channel 0, zeroed setting words and the field table's
 * defaults.
 */
#include "plugins/dec_m_pesti/MPestiSettings.h"

namespace MPesti {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = 0;
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

} // namespace MPesti
