#include "plugins/dec_apml/ApmlSettings.h"

namespace Apml {

void WriteDialogDefaults(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->dwSettings[0] = 0;
    cfg->dwSettings[1] = kDefaultColours;
    cfg->dwSettings[2] = 0;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    WriteDialogDefaults(cfg);
    cfg->iDlgResult = 1;
}

} // namespace Apml
