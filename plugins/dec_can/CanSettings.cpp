#include "plugins/dec_can/CanSettings.h"

#include <algorithm>

namespace Can {

int SamplePoint(const _PLUGINCFG *cfg)
{
    const int p = int(ReportWord(cfg) & 0xFF);
    return p >= 70 && p <= 80 ? p : 80;
}

int64_t DataPhaseKbps(const _PLUGINCFG *cfg)
{
    const uint16_t o = cfg->wDecoderFlags;
    const int64_t kbps = (RangeWord(cfg) & kRate250Steps) ? (int64_t((o >> 9) & 0x3F) + 1) * 250
                                                          : (int64_t((o >> 10) & 0x1F) + 1) * 500;
    return std::clamp<int64_t>(kbps, 250, 10000);
}

int64_t NominalRateOf(int64_t kbps)
{
    if (kbps < 5)
        return 5000;
    if (kbps > 5000)
        return 5000000;
    return kbps * 1000;
}

int BytesPerLine(const _PLUGINCFG *cfg)
{
    static const int kBytes[3] = {8, 16, 32};
    const uint32_t b = (ReportWord(cfg) >> 8) & 0xFF;
    return b <= 2 ? kBytes[b] : kBytes[0];
}

int ColourIndex(const _PLUGINCFG *cfg, int slot)
{
    if (slot < 0 || slot > 15)
        return 0;
    const uint32_t word = slot < 8 ? cfg->dwSettings[1] : cfg->dwSettings[2];
    return int((word >> (4 * (slot & 7))) & 0xF);
}

void SetColourIndex(_PLUGINCFG *cfg, int slot, int colour)
{
    if (slot < 0 || slot > 15)
        return;
    uint32_t &word = slot < 8 ? cfg->dwSettings[1] : cfg->dwSettings[2];
    const int shift = 4 * (slot & 7);
    word = (word & ~(0xFu << shift)) | (uint32_t(colour & 0xF) << shift);
}

void SetDefaultColours(_PLUGINCFG *cfg)
{
    cfg->dwSettings[1] = kDefaultColoursLow;
    cfg->dwSettings[2] = kDefaultColoursHigh;
}

void ConvertOlderLayout(_PLUGINCFG *cfg)
{
    const uint16_t old = cfg->wDecoderFlags;
    if (old & kColoursInit)
        return;
    uint16_t o = kWritten | kAutoRate | kColoursInit;
    if (old & 0x4)
        o |= kScale;
    o |= (old & 0x10) ? uint16_t(kCanH << 1) : uint16_t(kCanL << 1);
    cfg->wDecoderFlags = o;
    SetDefaultColours(cfg);
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->wDecoderFlags = kWritten | kAutoRate; // source 0: the two oscilloscope channels
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    SetDefaultColours(cfg);
    ReportWord(cfg) &= 0xFF0000FFu; // the sample point stays
    RangeWord(cfg) = 0;
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Frame Type", "ID(h)", "DLC", "Data", "CRC(h)", "ASCII(Data)", "Information", "Frame Duration"};
}

} // namespace Can
