/*
 * Derives the report's columns, titles and widths from the settings block, and looks up input
 * names by mode. A block reaches the current layout through the defaults or through an in-place
 * upgrade. The upgrade has to come before other reads, since the getters interpret the words in
 * the current layout.
 */
#include "plugins/dec_spi/SpiSettings.h"

#include <string>

namespace Spi {

namespace {

// Inputs of each mode in the order of the channel map.
const char *const kInputNames[4][4] = {
    {"CS", "SDI", "SDO", "SCK"},
    {"CS", "SDA", "SCK", nullptr},
    {"SDI", "SDO", "SCK", nullptr},
    {"SDA", "SCK", nullptr, nullptr},
};
// Must match the names above: InputName() checks against it, and the clock is taken as the last
// input.
const int kInputCounts[4] = {4, 3, 3, 2};


} // namespace

int DataColumns(const _PLUGINCFG *cfg)
{
    if (kColumnsSet.get(cfg))
        return int(kColumnsField.get(cfg)) + 1;
    return kSixteenColumns.get(cfg) ? 16 : 8;
}

int InputCount(int mode) { return mode >= 0 && mode < 4 ? kInputCounts[mode] : 0; }

const char *InputName(int mode, int input)
{
    if (mode < 0 || mode > 3 || input < 0 || input >= kInputCounts[mode])
        return nullptr;
    return kInputNames[mode][input];
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = 0;
    cfg->dwInputCount = 3;
    Word(cfg, 0) = Word(cfg, 1) = Word(cfg, 2) = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 2;
    cfg->iChannelMap[2] = 1;
    cfg->iChannelMap[3] = 3;
    cfg->iDlgResult = 1;
}

bool UpgradeSpiSettings(_PLUGINCFG *cfg)
{
    if (cfg->wDecoderFlags & kOptCurrent)
        return false;
    const int32_t *ch = cfg->iChannelMap;
    if (ch[0] == ch[1] && ch[1] == ch[2])
        return false;
    if (Word(cfg, 0) == Word(cfg, 1) && Word(cfg, 1) == Word(cfg, 2))
        return false;
    const uint32_t w = Word(cfg, 0);
    // Copied first because ch points into the map being rewritten. The old first channel becomes
    // SCK, input 2.
    const int32_t old0 = ch[0], old1 = ch[1], old2 = ch[2];
    cfg->iChannelMap[0] = old1;
    cfg->iChannelMap[1] = old2;
    cfg->iChannelMap[2] = old0;
    // Bit 4 of the old word picks 16 or 8 bits, stored less 4; 0x20 turns idle rows on, so 8 bits
    // give 0x24.
    Word(cfg, 1) = ((w & 0x10) ? 16u : 8u) - 4u + 0x20u;
    Word(cfg, 0) = ((((w >> 12) & 0xFF) | 0x530) << 4) | ((w >> 8) & 0xFF);
    Word(cfg, 2) = 0;
    // Sets the current-layout mark, mode 1, MSB first and chip select.
    cfg->wDecoderFlags |= 0x151;
    if (!(w & 0x20))
        cfg->wDecoderFlags |= kOptCsActiveLow;
    return true;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    const int n = DataColumns(cfg);
    std::vector<std::string> titles{"Status(" + std::to_string(WordSize(cfg)) + " bits data)"};
    for (int d = 0; d < n; ++d)
        titles.push_back("D" + std::to_string(d));
    if (!Reduced(cfg)) {
        titles.push_back("ASCII(D0-D" + std::to_string(n - 1) + ")");
        titles.push_back("Information");
    }
    return titles;
}

std::vector<int32_t> ReportColumnWidths(int columns, int bits)
{
    if (columns < 1 || columns > 16)
        return {};
    // Words of up to 8 bits get 40, 16-bit words 48.
    std::vector<int32_t> widths(size_t(columns) + 3, bits <= 8 ? 40 : bits + 32);
    widths[0] = 160;
    widths[size_t(columns) + 1] = 160;
    widths[size_t(columns) + 2] = 160;
    return widths;
}

} // namespace Spi
