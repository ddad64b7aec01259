/*
 * Supplies the decoder's default settings, its decode range and the report's column layout.
 */
#include "plugins/dec_mc_swi/McSwiSettings.h"

#include "plugins/dec_mc_swi/McSwiDecoder.h"

namespace McSwi {

void WriteDefaults(_PLUGINCFG *cfg)
{
    // Cleared first so that bits outside the field table end up zero.
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    // Reversed markers are swapped rather than giving an empty range.
    rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"I/O Flag", "Length(Dec)", "OpCode", "Param1", "Param2", "D0", "D1", "D2",
            "D3",       "D4",          "D5",     "D6",     "D7",     "CheckSum"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    // One width per title, in the same order as ColumnTitles.
    return {100, 100, 140, 140, 140, 40, 40, 40, 40, 40, 40, 40, 40, 80};
}

} // namespace McSwi
