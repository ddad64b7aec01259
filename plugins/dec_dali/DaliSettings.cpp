/*
 * Supplies the default settings, the decoded stretch and the report's column titles and widths.
 */
#include "plugins/dec_dali/DaliSettings.h"

namespace Dali {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    Word(cfg, 0) = 0;
    // Includes the colour mark, so the dialog loads these colours as stored ones.
    Word(cfg, 1) = kDefaultColours;
    Word(cfg, 2) = 0;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Data(h)", "Type", "Address", "(CMD)Description", "Information"};
}

// One width for each of the five titles, closed by a 0.
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *) { return {150, 200, 100, 550, 200, 0}; }

} // namespace Dali
