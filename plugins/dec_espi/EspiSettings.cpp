/*
 * Fills in a default eSPI configuration and derives the sample range and column layout from a
 * stored one. Titles and widths branch on the same kRawBytes bit, so their lists must keep equal
 * lengths: 8 and 8 in raw mode, 17 and 17 otherwise.
 */
#include "plugins/dec_espi/EspiSettings.h"

#include <cstdio>

namespace Espi {

void WriteDefaults(_PLUGINCFG *cfg)
{
    for (int word = 0; word < 3; ++word)
        cfg->dwSettings[word] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    for (int i = 0; i < kSlots; ++i)
        cfg->iChannelMap[i] = i;
    // Six inputs are CS#, SCK and I/O 0-3; Alert and Reset# default to off, and each would add
    // one.
    cfg->dwInputCount = 6;
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.start0 = DecodeRangeRule::Start0::kSample1;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    if (WordB(cfg) & kRawBytes) {
        std::vector<std::string> raw;
        for (int i = 0; i < 8; ++i) {
            char t[16]; // room for any int, which the compiler cannot rule out
            std::snprintf(t, sizeof t, "D%d", i);
            raw.push_back(t);
        }
        return raw;
    }
    return {"OpCode/Response", "CycType", "Tag", "LEN", "Address", "D0", "D1", "D2", "D3",
            "D4", "D5", "D6", "D7", "ASCII", "Status", "CRC", "Memo"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    if (WordB(cfg) & kRawBytes)
        return std::vector<int32_t>(8, 70);
    return {175, 175, 35, 40, 70, 30, 30, 30, 30, 30, 30, 30, 30, 70, 80, 50, 250};
}

} // namespace Espi
