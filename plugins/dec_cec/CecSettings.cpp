/*
 * Fills the settings with their defaults and derives from them the decode range and the report's
 * columns, whose number depends on the report format.
 */
#include "plugins/dec_cec/CecSettings.h"

namespace Cec {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iDlgResult = 1;
    cfg->iChannelMap[0] = 0;
    // The words are cleared before the field defaults go in; the other order would wipe them. Word
    // 2 ends as 0x228530, with the format bit clear for "Default".
    for (int word = 0; word < 3; ++word)
        cfg->dwSettings[word] = 0;
    // The high byte of 404 stays.
    WriteFieldDefaults(cfg, kFieldTable);
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    std::vector<std::string> titles = {"Header"};
    if (AdvancedFormat(cfg))
        titles.push_back("OPCode");
    for (int d = 0; d < 8; ++d)
        titles.push_back("D" + std::to_string(d));
    titles.push_back("ASCII");
    return titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    // The header column is wider here because it holds two device names.
    if (AdvancedFormat(cfg))
        return {280, 240, 50, 50, 50, 50, 50, 50, 50, 50, 130};
    return {60, 50, 50, 50, 50, 50, 50, 50, 50, 130, 100, 100};
}

} // namespace Cec
