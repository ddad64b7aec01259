#include "plugins/dec_dmx512/Dmx512Settings.h"

namespace Dmx512 {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    Word(cfg, 1) = 0;
    Word(cfg, 0) = 0;
    // The decoder reads only word 2: with the box ticked it still decodes at the fixed rate
    // until the dialog stores 0 there.
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    std::vector<std::string> titles{"State"};
    for (int k = 0; k < 16; ++k)
        titles.push_back("D" + std::to_string(k));
    titles.push_back("Information");
    return titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    std::vector<int32_t> widths{80};
    widths.insert(widths.end(), 16, 40);
    widths.push_back(200);
    widths.push_back(0);
    return widths;
}

} // namespace Dmx512
