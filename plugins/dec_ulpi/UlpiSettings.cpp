/*
 * Fills a _PLUGINCFG with the decoder's defaults and answers the two questions asked of it later:
 * which samples to decode, and how the table for the chosen mode is laid out. The two layout
 * functions read the mode from settings word 0, so that word must hold a valid setting before they
 * are called.
 */
#include "plugins/dec_ulpi/UlpiSettings.h"

namespace Ulpi {

const char *const kInputNames[kInputs] = {"CLK", "DIR", "STP", "NXT", "D0", "D1",
                                          "D2",  "D3",  "D4",  "D5",  "D6", "D7"};

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = kInputs;
    for (int i = 0; i < kInputs; ++i)
        cfg->iChannelMap[i] = i;
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.start0 = DecodeRangeRule::Start0::kSample0;
    rule.end0 = DecodeRangeRule::End0::kCaptureEnd;
    rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

// Titles pair by index with ColumnWidths. Both known modes come to 19 columns: 2+16+1 here for
// mode 0, 1+16+1+1 for mode 1. A higher mode gives no titles, though ColumnWidths still answers
// with 19.
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    const uint32_t mode = Mode(cfg->dwSettings[0]);
    if (mode > 1)
        return {};
    std::vector<std::string> titles;
    if (mode == 0) {
        titles = {"Transmit", "Command"};
    } else {
        titles = {"PID"};
    }
    for (int d = 0; d < 16; ++d)
        titles.push_back("D" + std::to_string(d));
    if (mode == 1)
        titles.push_back("CRC");
    titles.push_back("Information");
    return titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    std::vector<int32_t> widths;
    if (Mode(cfg->dwSettings[0]) == 0) {
        widths = {70, 150};
        widths.insert(widths.end(), 16, 50);
    } else {
        widths = {100};
        widths.insert(widths.end(), 17, 50);
    }
    widths.push_back(200);
    return widths;
}

} // namespace Ulpi
