/*
 * Fills a settings block with the decoder's defaults and names the report's columns.
 */
#include "plugins/dec_7segment/SevenSegSettings.h"

namespace SevenSeg {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = 0;
    cfg->dwInputCount = 7;
    // Word 7, the point's channel, is not reset and keeps its value.
    for (int k = 0; k < kSegments; ++k)
        cfg->iChannelMap[k] = k;
    cfg->dwSettings[kColourWord] = 0;
    cfg->dwSettings[kRangeWord] = 0;
    cfg->dwSettings[kTypeWord] = 0;
    // Runs on cleared words, so the colour and the written flag end as 1.
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"A", "B", "C", "D", "E", "F", "G", "DP", "Value"};
}

} // namespace SevenSeg
