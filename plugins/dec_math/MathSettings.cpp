#include "plugins/dec_math/MathSettings.h"

namespace MathCfg {

void WriteDefaults(_PLUGINCFG *cfg)
{
    for (int i = 0; i < 5; ++i)
        cfg->dwSettings[i] = 0;
    WriteFieldDefaults(cfg, kFieldTable); // of the option word, only "decimal"
    cfg->iDlgResult = 1;
}

} // namespace MathCfg
