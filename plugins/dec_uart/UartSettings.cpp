/*
 * Unpacks the settings words into a frame format, a formatter width and the report's columns, and
 * fills in their defaults.
 */
#include "plugins/dec_uart/UartSettings.h"

namespace Uart {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->wDecoderFlags = 0;
    // Whole words are assigned before the field defaults, since an assignment after them would
    // wipe the bits they set.
    Word(cfg, 0) = 0;
    Word(cfg, 1) = 0;
    Word(cfg, 2) = kWord2UnnamedDefaults;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

UartFrameParams FrameParams(const _PLUGINCFG *cfg)
{
    UartFrameParams p;
    p.bitRate = double(kBitRate.get(cfg));
    p.idleLevel = kIdleLow.get(cfg) || kIdleLowToo.get(cfg) ? 0 : 1;
    // Stored less 4: the default 4 gives 8 data bits.
    p.dataBits = double(kDataBitsLess4.get(cfg) + 4);
    p.parity = double(kParity.get(cfg));
    p.stopBits = StopBits(kStopBitsChoice.get(cfg));
    p.score = 0;
    p.reserved = 0;
    return p;
}

int DigitWidth(int dataBits)
{
    // Rounded up to four bits per digit: 9 data bits take three digits, so 12.
    static const int table[17] = {0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 16, 16, 16, 16};
    return dataBits >= 0 && dataBits <= 16 ? table[dataBits] : 16;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    std::vector<std::string> titles{"State"};
    if (!AsciiOnly(cfg)) {
        const int n = Wide(cfg) ? 32 : 16;
        for (int i = 0; i < n; ++i)
            titles.push_back("D" + std::to_string(i));
    }
    titles.push_back("ASCII");
    titles.push_back("Information");
    return titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    if (AsciiOnly(cfg))
        return {65, 350, 150, 0};
    // One width per ColumnTitles entry, in the same order, so the two must change together.
    std::vector<int32_t> widths{65};
    widths.insert(widths.end(), Wide(cfg) ? 32 : 16, 35);
    widths.insert(widths.end(), {150, 220, 0});
    return widths;
}

} // namespace Uart
