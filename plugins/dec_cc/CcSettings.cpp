#include "plugins/dec_cc/CcSettings.h"

namespace Cc {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->wDecoderFlags = uint16_t(cfg->wDecoderFlags | 1);
    cfg->iChannelMap[0] = 0;
    cfg->dwSettings[kRangeWord] &= ~0xFFu;
    cfg->dwSettings[kColourLow] = kDefaultColourLow;
    cfg->dwSettings[kColourHigh] = kDefaultColourHigh;
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *) { return {"Data Byte 1", "Data Byte 2", "ASCII"}; }



} // namespace Cc
