#include "plugins/dec_jvc_ir/JvcSettings.h"

namespace Jvc {

void WriteDefaults(_PLUGINCFG *) {}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Address", "Command", "Repeat", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    // The fifth width has no column; the hosts expect it.
    return {150, 200, 100, 550, 200, 0};
}

} // namespace Jvc
