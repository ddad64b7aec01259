#include "plugins/dec_mii/MiiSettings.h"

namespace Mii {

Settings Read(const _PLUGINCFG *cfg)
{
    const uint32_t w0 = Word(cfg, 0), w1 = Word(cfg, 1);
    Settings s;
    s.iface = int(w0 >> 28);
    s.falling = (w0 >> 27) & 1;
    s.receive = (w0 >> 26) & 1;
    s.bytesPerLine = (w0 >> 25) & 1 ? 16 : 8;
    s.ethernet = (w0 >> 24) & 1;
    s.skewPosition = int((w0 >> 16) & 0xFF);
    s.skew = (w0 >> 15) & 1;
    const uint32_t mode = (w0 >> 8) & 0xF;
    s.divider = mode == 1 ? 10 : mode == 2 ? 100 : 1;
    s.rgmiiSpeed = int((w0 >> 4) & 0xF);
    s.endChoice = int(w1 >> 28);
    s.startChoice = int((w1 >> 24) & 0xF);
    for (int c = 0; c < kColourCount; ++c)
        s.colours[c] = ColourIndex(cfg, Colour(c));
    s.pcap = Word(cfg, 2) >> 31;
    return s;
}

bool ConvertOlderLayout(_PLUGINCFG *cfg)
{
    const uint32_t option = cfg->wDecoderFlags;
    if (!(option & 0x7E))
        return false;
    int iface = kMii;
    for (int bit = 6; bit >= 1; --bit) {
        if (option & (1u << bit)) {
            iface = bit == 2 ? kRmii : bit == 5 ? kRgmii : (bit == 4 || bit == 6) ? kGmii : kMii;
            break;
        }
    }
    const uint32_t old = Word(cfg, 2);
    const uint32_t ethernet = (option >> 7) & 1;
    const uint32_t skewPosition = (option >> 8) & 0x7F;
    const uint32_t skew = (option >> 15) & 1;
    const uint32_t receive = (old & 2) && !(old & 1);
    const uint32_t falling = (old & 0x10) && !(old & 0x8);
    const uint32_t sixteen = (old & 0x40) && !(old & 0x20);
    uint32_t colours = 0;
    for (int c = 0; c < kColourCount; ++c)
        colours |= ((old >> (7 + 4 * c)) & 0xF) << (20 - 4 * c);
    cfg->dwSettings[0] = uint32_t(iface) << 28 | falling << 27 | receive << 26 | sixteen << 25 | ethernet << 24 |
                         skewPosition << 16 | skew << 15;
    cfg->dwSettings[1] = (Word(cfg, 1) & 0xFF000000) | colours;
    cfg->dwSettings[2] = 0;
    cfg->wDecoderFlags = kStored;
    return true;
}

const std::vector<const char *> &Roles(int iface, bool receive)
{
    static const std::vector<const char *> kLists[4][2] = {
        {{"TXCLK", "TX_D0", "TX_D1", "TX_D2", "TX_D3", "TX_EN", "TX_ER", "TX_COL"},
         {"RXCLK", "RX_D0", "RX_D1", "RX_D2", "RX_D3", "RX_DV", "RX_ER"}},
        {{"TXCLK", "TX_D0", "TX_D1", "TX_EN"}, {"RXCLK", "RX_D0", "RX_D1", "RX_DV"}},
        {{"GTX_CLK", "TX_D0", "TX_D1", "TX_D2", "TX_D3", "TX_D4", "TX_D5", "TX_D6", "TX_D7", "TX_EN", "TX_ER",
          "TX_COL"},
         {"RXCLK", "RX_D0", "RX_D1", "RX_D2", "RX_D3", "RX_D4", "RX_D5", "RX_D6", "RX_D7", "RX_DV", "RX_ER"}},
        {{"TX_C", "TX_D0", "TX_D1", "TX_D2", "TX_D3", "TX_CTL"}, {"RX_C", "RX_D0", "RX_D1", "RX_D2", "RX_D3", "RX_CTL"}},
    };
    static const std::vector<const char *> kNone;
    if (iface < 0 || iface > 3)
        return kNone;
    return kLists[iface][receive ? 1 : 0];
}

void WriteDefaultWords(_PLUGINCFG *cfg)
{
    for (int i = 0; i < kMappedInputs; ++i)
        cfg->iChannelMap[i] = i;
    cfg->dwSettings[0] = kDefaultWord0;
    cfg->dwSettings[1] = kDefaultWord1;
    cfg->dwSettings[2] = kDefaultWord2;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    WriteDefaultWords(cfg);
    cfg->dwInputCount = 8;
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    if (EthernetReport(cfg))
        return {"Dest. Addr (h)", "Src. Addr (h)", "Type (h)", "Data (h)", "FCS(h)"};
    std::vector<std::string> titles;
    const int n = SixteenPerLine(cfg) ? 16 : 8;
    for (int i = 0; i < n; ++i)
        titles.push_back("D" + std::to_string(i));
    titles.push_back("Information");
    return titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    if (EthernetReport(cfg))
        return {150, 150, 300, 350, 100};
    std::vector<int32_t> widths(SixteenPerLine(cfg) ? 16 : 8, 40);
    widths.push_back(400);
    return widths;
}

std::vector<int32_t> InitialColumnWidths()
{
    std::vector<int32_t> widths{60};
    widths.insert(widths.end(), 8, 40);
    widths.push_back(400);
    return widths;
}

} // namespace Mii
