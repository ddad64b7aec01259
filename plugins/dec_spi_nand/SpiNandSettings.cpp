#include "plugins/dec_spi_nand/SpiNandSettings.h"

namespace SpiNand {

void WriteDefaults(_PLUGINCFG *cfg)
{
    // The option word is left as it is.
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    for (int s = 0; s < 6; ++s)
        cfg->iChannelMap[s] = s;
    cfg->iDlgResult = 1;
}

} // namespace SpiNand
