/*
 * Fills a configuration with default channels and settings; WriteDefaults adds the input count and
 * dialog result to the dialog's own defaults.
 */
#include "plugins/dec_apml/ApmlSettings.h"

namespace Apml {

void WriteDialogDefaults(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    for (int word = 0; word < 3; ++word)
        cfg->dwSettings[word] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    WriteDialogDefaults(cfg);
    cfg->iDlgResult = 1;
}

} // namespace Apml
