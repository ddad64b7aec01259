/*
 * Turns the settings words into what the decoder, the labels and the report share: colour orders,
 * default values, the decoded range and the column layout. The order lists are built once, on
 * first use, and the order functions look letters up in them. ColumnTitles derives its columns
 * from the block's order and bit size, so a change of either setting moves the cells of the report
 * too.
 */
#include "plugins/dec_ledctrl/LedCtrlSettings.h"

#include <algorithm>

namespace LedCtrl {

namespace {

// Sorting first matters, since next_permutation stops after the last order and would miss those
// before its starting point. "RGB" gives RGB, RBG, GRB, GBR, BRG, BGR, so index 2 is GRB.
std::vector<std::string> permutationsOf(std::string letters)
{
    std::vector<std::string> all;
    // The letters are ranked by their place in "RGBW", so sort by that rank.
    const std::string rank = "RGBW";
    auto less = [&](char a, char b) { return rank.find(a) < rank.find(b); };
    std::sort(letters.begin(), letters.end(), less);
    do
        all.push_back(letters);
    while (std::next_permutation(letters.begin(), letters.end(), less));
    return all;
}

const std::vector<std::string> &orders(bool four)
{
    static const std::vector<std::string> three = permutationsOf("RGB");
    static const std::vector<std::string> fourColours = permutationsOf("RGBW");
    return four ? fourColours : three;
}

} // namespace

int OrderCount(bool fourColours) { return int(orders(fourColours).size()); }

std::string OrderLetters(bool fourColours, uint32_t index)
{
    // The order field is 5 bits wide and can hold more than the list has, for instance 7 with
    // three colours, which then reads as RGB.
    const auto &list = orders(fourColours);
    return list[index < list.size() ? index : 0];
}

std::string OrderText(bool fourColours, uint32_t index)
{
    std::string text;
    for (char c : OrderLetters(fourColours, index)) {
        if (!text.empty())
            text += '-';
        text += c;
    }
    return text;
}

// 48-bit units carry three colours, so they use the three-letter list like 24-bit ones.
std::string BlockOrder(const _PLUGINCFG *cfg) { return OrderLetters(BitSizeOf(cfg) == BitSize::k32, OrderIndex(cfg)); }

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    Word(cfg, 0) = kDefaultWord0;
    Word(cfg, 1) = kDefaultWord1;
    Word(cfg, 2) = kDefaultWord2;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
    return ResolveDecodeRange(cfg, Word(cfg, kRangeFrom.Word()), kRangeFrom.Shift(), kRangeTo.Shift(),
                              rule);
}

// The report puts field f in column f + 1, so these titles must keep the order in which the fields
// arrive. A 48-bit unit has two columns a colour, gain before output.
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    std::vector<std::string> titles{"Command"};
    const std::string order = BlockOrder(cfg);
    for (char c : order) {
        if (BitSizeOf(cfg) == BitSize::k48) {
            titles.push_back(std::string("CG") + c);
            titles.push_back(std::string("OUT") + c);
        } else {
            titles.push_back(std::string(1, c));
        }
    }
    titles.push_back("Information");
    return titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    // 48-bit is tested before 32-bit, as in BitSizeOf. A block without the written mark takes the
    // 24-bit widths.
    if (kWrittenField.get(cfg) && k48BitField.get(cfg))
        return {120, 100, 120, 100, 120, 100, 120, 300, 0};
    if (kWrittenField.get(cfg) && k32BitField.get(cfg))
        return {120, 100, 100, 100, 100, 300, 0};
    return {120, 100, 100, 100, 300, 0};
}

} // namespace LedCtrl
