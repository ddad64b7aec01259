/*
 * Fills a settings block with defaults, clearing the words first so that no old bits remain
 * outside the table's fields.
 */
#include "plugins/dec_spmi/SpmiSettings.h"

namespace spmi {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    cfg->wDecoderFlags = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

} // namespace spmi
