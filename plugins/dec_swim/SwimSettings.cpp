/*
 * Supplies the decode range and the report's column layout; the titles must stay in the order of
 * the column numbers that the report code writes to, with the information column last.
 */
#include "plugins/dec_swim/SwimSettings.h"

namespace Swim {

void WriteDefaults(_PLUGINCFG *) {}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Command", "Len(Dec)", "A0", "A1", "A2", "D0", "D1", "D2", "D3",
            "D4",      "D5",       "D6", "D7", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {90, 50, 40, 40, 40, 30, 30, 30, 30, 30, 30, 30, 30, 700, 80, 80};
}

} // namespace Swim
