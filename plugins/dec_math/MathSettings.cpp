#include "plugins/dec_math/MathSettings.h"

namespace MathCfg {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags |= kDecimal;
    cfg->dwSettings[0] = 0;
    cfg->dwSettings[1] = 100; // result colour 4, condition colour 6
    cfg->dwSettings[2] = 1;   // logic shift
    cfg->dwSettings[3] = 0;
    cfg->dwSettings[4] = 0;
    cfg->iDlgResult = 1;
}

} // namespace MathCfg
