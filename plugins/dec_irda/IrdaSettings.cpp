#include "plugins/dec_irda/IrdaSettings.h"

namespace Irda {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = 1;
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    Word(cfg, 1) = kDefaultColours;
    Word(cfg, 0) = 0;
    Word(cfg, 2) = 4;
    Word(cfg, 3) = kFirRate;
    cfg->iDlgResult = 1;
}

} // namespace Irda
