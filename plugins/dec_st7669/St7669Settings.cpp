#include "plugins/dec_st7669/St7669Settings.h"

namespace St7669 {

void WriteDefaults(_PLUGINCFG *cfg)
{
    // Bit 12 of the option word stays as it is: the dialog still opens with its defaults.
    cfg->dwInputCount = 3;
    for (int k = 0; k < 4; ++k)
        cfg->iChannelMap[k] = k;
    cfg->dwSettings[0] = cfg->dwSettings[1] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

} // namespace St7669
