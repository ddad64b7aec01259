/*
 * Gives the ISELED decoder's settings their defaults, resolves the decoded sample range from them
 * and supplies the report's column titles and widths.
 */
#include "plugins/dec_digitalled/DigitalLedSettings.h"

namespace DigitalLed {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    // Cleared first, so that bits outside the defaulted fields end up zero.
    Word(cfg, 0) = 0;
    Word(cfg, 1) = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *) { return {"Stream", "Instr", "Addr", "Data", "CRC"}; }

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *) { return {50, 50, 80, 120, 80, 0}; }

} // namespace DigitalLed
