/*
 * Fills a settings block with the decoder's defaults, CLK on channel 0 and DATA on channel 1, and
 * supplies the input names and report column titles.
 */
#include "plugins/dec_codec_ssi/CodecSsiSettings.h"

namespace CodecSsi {

const char *const kChannelNames[3] = {"Clock", "Data", "Rd/Wr"};

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    Range(cfg) = kDefaultRange;
    cfg->dwSettings[1] = 0;
    ColourWord(cfg) = kDefaultColours;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *) { return {"Rd/Wr", "Address", "Data"}; }

} // namespace CodecSsi
