/*
 * Resets a settings block: words 0-3 are zeroed before the field table's defaults go in.
 */
#include "plugins/dec_irda/IrdaSettings.h"

namespace Irda {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    for (int word = 0; word < 4; ++word)
        Word(cfg, word) = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

} // namespace Irda
