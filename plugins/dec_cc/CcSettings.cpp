#include "plugins/dec_cc/CcSettings.h"

namespace Cc {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;

    cfg->iChannelMap[0] = 0;
    // The range word's other bits and the other option bits stay.
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *) { return {"Data Byte 1", "Data Byte 2", "ASCII"}; }



} // namespace Cc
