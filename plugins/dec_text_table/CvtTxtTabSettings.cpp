#include "plugins/dec_text_table/CvtTxtTabSettings.h"

namespace BusText {

void WriteDefaultWords(_PLUGINCFG *cfg)
{
    Word(cfg, 0) = kMark;
    Word(cfg, 1) = kDefaultWord1;
    Word(cfg, 2) = kDefaultWord2;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    WriteDefaultWords(cfg);
    cfg->iDlgResult = 1;
}

} // namespace BusText
