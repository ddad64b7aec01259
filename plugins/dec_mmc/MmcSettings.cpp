/*
 * Reads the MMC decoder's choices out of the host's _PLUGINCFG block and fills a fresh block with
 * defaults. No state is kept here: each function works on the block it is given. WriteDefaults
 * builds in layers, clearing the words before the field table and channel map go in, and the other
 * functions derive colours, range, column lists and slot names from those bits.
 */
#include "plugins/dec_mmc/MmcSettings.h"

#include "plugins/framework/export/MsgStore.h"

namespace mmc {

int ColourIndex(const _PLUGINCFG *cfg, Colour c)
{
    if (c == kCrcStatusColour)
        return mmcfield::kCrcStatusColourIndex.get(cfg);
    if (c == kBusyColour)
        return mmcfield::kBusyColourIndex.get(cfg);
    // kColourSlots has eight entries, so the bounds check guards the array; a value such as
    // kColourCount (10) yields 0.
    return c >= 0 && c < kCrcStatusColour ? int(mmcfield::kColourSlots[c].Get(cfg)) : 0;
}

void DefaultChannels(const _PLUGINCFG *cfg, int32_t map[kInputs])
{
    static const int32_t kPod[kInputs] = {39, 55, 48, 53, 54, 38, 49, 50, 51, 52, 36};
    // Each entry is the kPod channel minus 32, so CLK moves from 39 to 7.
    static const int32_t kPodShifted[kInputs] = {7, 23, 16, 21, 22, 6, 17, 18, 19, 20, 4};
    const bool pod = GetMsgInfo(11, nullptr);
    for (int i = 0; i < kInputs; ++i)
        map[i] = pod ? ((cfg->dwFlags & kCfgPortShift) ? kPodShifted[i] : kPod[i]) : i;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = 0;
    for (int w : {kOptionWord, kColourWord, kBootWord})
        Word(cfg, w) = 0;
    Word(cfg, kRangeWord) = kRangeDefaultsMark;
    // Must follow the clearing above, which would wipe these defaults; the colour word ends up as
    // 0x9DB91538.
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->dwInputCount = 2;
    for (int i = 0; i < kChannelSlots; ++i)
        cfg->iChannelMap[i] = i;
    int32_t map[kInputs];
    DefaultChannels(cfg, map);
    // Replaces slots 0-10 only, so slot 11 keeps the 11 from the loop above. DefaultChannels reads
    // cfg->dwFlags, which is not set here.
    for (int i = 0; i < kInputs; ++i)
        cfg->iChannelMap[i] = map[i];
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.swap = DecodeRangeRule::Swap::kWhenLess;
    return ResolveDecodeRange(cfg, mmcfield::kRangeFrom, mmcfield::kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    if ((Mode(cfg) & 0xF0) == 0x10)
        return {"Command", "Response", "Argument / Data Block 1 (h)", "Data Block 2 (h)", "Data Block 3 (h)",
                "Data Block 4 (h)", "CRC (h)", "Frequency", "Timing", "Information"};
    return {"Command", "Response", "Argument (h)", "CRC7 (h)", "Frequency", "Timing", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    if (Mode(cfg) & mode::kData)
        return {195, 195, 220, 220, 220, 220, 110, 80, 80, 80, 210};
    return {190, 190, 170, 80, 80, 80, 200};
}

const char *SlotName(const _PLUGINCFG *cfg, int slot)
{
    static const char *const kData[8] = {"Data0", "Data1", "Data2", "Data3", "Data4", "Data5", "Data6", "Data7"};
    const uint32_t o = Options(cfg);
    // 3 Pin mode brings a clock line back, so it overrides the no-clock names.
    const bool noClockNames = (o & opt::kNoClock) && !(o & opt::kThreePin);
    if (slot == 0)
        return noClockNames ? "CMD" : "CLK";
    if (slot == 1)
        return "CMD";
    if (slot >= 2 && slot <= 9)
        return kData[slot - 2];
    if (slot == 10)
        return noClockNames ? "" : "DS";
    return "";
}

} // namespace mmc
