/*
 * Turns the packed bits of the host's _PLUGINCFG into values for the decoder and the report, and
 * writes defaults, colours and converted older blocks back. Range checks sit in the readers, so a
 * stored choice outside its range still gives a usable value. CanDecode converts an older block
 * before it reads any option.
 */
#include "plugins/dec_can/CanSettings.h"

#include <algorithm>

namespace Can {

int SamplePoint(const _PLUGINCFG *cfg)
{
    const int p = int(kSamplePointField.get(cfg));
    return p >= 70 && p <= 80 ? p : 80;
}

int DataPhaseCodeKbps(const _PLUGINCFG *cfg)
{
    // Both codes share bits of the option word, and the flag tells which reading holds: 2000
    // kbit/s is code 7 in 250 steps or code 3 in 500 steps.
    return kRate250Field.get(cfg) ? (int(kDataCode250.get(cfg)) + 1) * 250 : (int(kDataCode500.get(cfg)) + 1) * 500;
}

int64_t DataPhaseKbps(const _PLUGINCFG *cfg)
{
    return std::clamp<int64_t>(DataPhaseCodeKbps(cfg), 250, 10000);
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
    const uint32_t b = kBytesPerLineChoice.get(cfg);
    return b <= 2 ? kBytes[b] : kBytes[0];
}

int ColourIndex(const _PLUGINCFG *cfg, int slot)
{
    if (slot < 0 || slot >= kColourSlots)
        return 0;
    return int(kColourSlot[slot].Get(cfg));
}

void SetColourIndex(_PLUGINCFG *cfg, int slot, int colour)
{
    if (slot < 0 || slot >= kColourSlots)
        return;
    kColourSlot[slot].Set(cfg, uint32_t(colour));
}

void SetDefaultColours(_PLUGINCFG *cfg)
{
    for (const SettingsField &slot : kColourSlot)
        slot.Set(cfg, slot.Default());
}

void ConvertOlderLayout(_PLUGINCFG *cfg)
{
    if (kColoursInitFlag.get(cfg))
        return;
    // The older flags must be read before the word is cleared; bit 4 meant CAN_H then and means
    // the bit scale now.
    const bool scale = kOlderScale.get(cfg), canH = kOlderCanH.get(cfg);
    cfg->wDecoderFlags = 0;
    kWrittenFlag.set(cfg, true);
    kAutoRateFlag.set(cfg, true);
    kColoursInitFlag.set(cfg, true);
    kScaleFlag.set(cfg, scale);
    kSource.set(cfg, canH ? kCanH : kCanL);
    SetDefaultColours(cfg);
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->wDecoderFlags = 0;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    RangeWord(cfg) = 0;
    // The sample point and the report word's top byte stay.
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Frame Type", "ID(h)", "DLC", "Data", "CRC(h)", "ASCII(Data)", "Information", "Frame Duration"};
}

} // namespace Can
