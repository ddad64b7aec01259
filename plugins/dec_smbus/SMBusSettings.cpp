/*
 * Resets a settings block: words 0 to 2 are zeroed before the field table writes its defaults into
 * them.
 */
#include "plugins/dec_smbus/SMBusSettings.h"

namespace SMBus {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    cfg->wDecoderFlags = 0;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

} // namespace SMBus
