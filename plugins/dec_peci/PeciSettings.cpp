/*
 * Resets a configuration to channel 0, clearing three settings words before the table's defaults
 * go in.
 */
#include "plugins/dec_peci/PeciSettings.h"

namespace Peci {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

} // namespace Peci
