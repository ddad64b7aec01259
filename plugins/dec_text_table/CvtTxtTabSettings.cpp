/*
 * Resets the stored settings to one input on channel 0 and the field table's defaults in words 0
 * to 2.
 */
#include "plugins/dec_text_table/CvtTxtTabSettings.h"

namespace BusText {

void WriteDefaultWords(_PLUGINCFG *cfg)
{
    Word(cfg, 0) = Word(cfg, 1) = Word(cfg, 2) = 0;
    WriteFieldDefaults(cfg, kFieldTable);
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    WriteDefaultWords(cfg);
    cfg->iDlgResult = 1;
}

} // namespace BusText
