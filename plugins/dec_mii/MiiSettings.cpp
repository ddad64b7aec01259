/*
 * Turns the packed fields of the host's settings block into plain values and back: it reads them
 * for a decode, rewrites an older layout in place and fills in defaults. ConvertOlderLayout has to
 * run before Read, as it does in RunDecode, because Read looks only at the present fields. The
 * column titles and widths branch on the same two settings, so their lists must stay equal in
 * length and in the column order BuildReport writes.
 */
#include "plugins/dec_mii/MiiSettings.h"

namespace Mii {

Settings Read(const _PLUGINCFG *cfg)
{
    Settings s;
    s.iface = InterfaceOf(cfg);
    s.falling = kFalling.get(cfg);
    s.receive = kReceive.get(cfg);
    s.bytesPerLine = kSixteen.get(cfg) ? 16 : 8;
    s.ethernet = kEthernet.get(cfg);
    s.skewPosition = kSkewPosition.get(cfg);
    s.skew = kSkewOn.get(cfg);
    const uint32_t mode = kClockMode.get(cfg);
    // Mode 1 gives 10, mode 2 gives 100 and any other value 1. The divider is thus never 0, which
    // recogniseRmii needs because it takes a remainder by it.
    s.divider = mode == 1 ? 10 : mode == 2 ? 100 : 1;
    s.rgmiiSpeed = kRgmiiSpeed.get(cfg);
    s.endChoice = int(kRangeTo.get(cfg));
    s.startChoice = int(kRangeFrom.get(cfg));
    for (int c = 0; c < kColourCount; ++c)
        s.colours[c] = ColourIndex(cfg, Colour(c));
    s.pcap = kPcap.get(cfg);
    return s;
}

bool ConvertOlderLayout(_PLUGINCFG *cfg)
{
    const uint32_t interfaces = kOldInterfaces.get(cfg);
    if (!interfaces)
        return false;
    // The highest interface bit set wins: bits 1 and 3 MII, 2 RMII, 4 and 6 GMII, 5 RGMII.
    int iface = kMii;
    // 0x12 has bits 2 and 5 set; the scan comes down from 6, meets 5 first and picks RGMII.
    for (int bit = 6; bit >= 1; --bit) {
        if (interfaces & (1u << (bit - 1))) {
            iface = bit == 2 ? kRmii : bit == 5 ? kRgmii : (bit == 4 || bit == 6) ? kGmii : kMii;
            break;
        }
    }
    // Each pair of bits reads as the second only when the first is clear.
    const bool ethernet = kOldEthernet.get(cfg), skew = kOldSkew.get(cfg);
    const uint32_t skewPosition = kOldSkewPosition.get(cfg);
    const bool receive = kOldTransmitReceive.get(cfg) == 2, falling = kOldRisingFalling.get(cfg) == 2,
               sixteen = kOldEightSixteen.get(cfg) == 2;
    int colours[kColourCount];
    for (int c = 0; c < kColourCount; ++c)
        colours[c] = int(kOldColourSlots[c].Get(cfg));
    // Clearing the word also puts the clock mode and the RGMII speed at 0, as no older field is
    // read for them.
    cfg->dwSettings[0] = 0;
    kInterface.set(cfg, Interface(iface));
    kFalling.set(cfg, falling);
    kReceive.set(cfg, receive);
    kSixteen.set(cfg, sixteen);
    kEthernet.set(cfg, ethernet);
    kSkewPosition.set(cfg, int(skewPosition));
    kSkewOn.set(cfg, skew);
    for (int c = 0; c < kColourCount; ++c)
        kColourSlots[c].Set(cfg, uint32_t(colours[c])); // the range choices stay
    cfg->dwSettings[2] = 0;
    // This assignment drops the older interface bits, so a second call returns false at the top
    // and leaves the block alone.
    cfg->wDecoderFlags = kStored;
    return true;
}

// The place in a list is the input number: TX_EN is entry 5 for MII and kMiiEnable in VoMII.cpp is
// 5, so the two must change together.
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
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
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

// Ten fixed widths: a leading 60, then the nine that ColumnWidths gives for a plain table of 8
// values.
std::vector<int32_t> InitialColumnWidths()
{
    std::vector<int32_t> widths{60};
    widths.insert(widths.end(), 8, 40);
    widths.push_back(400);
    return widths;
}

} // namespace Mii
