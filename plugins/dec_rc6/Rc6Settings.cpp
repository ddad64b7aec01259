/*
 * Writes the default configuration and supplies the decode range and the report's column layout,
 * where titles and widths correspond by index.
 */
#include "plugins/dec_rc6/Rc6Settings.h"

namespace Rc6 {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->wDecoderFlags = 0;
    cfg->iChannelMap[0] = 0;
    // Cleared before the table's defaults go in; word 0 then becomes 0x654321 and the flags 7.
    Word(cfg, 0) = Word(cfg, 1) = Word(cfg, 2) = 0;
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
    return {"Status", "Mode", "Toggle", "Control", "Information", "ASCII"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {85, 40, 55, 65, 90, 0};
}

} // namespace Rc6
