/*
 * Supplies the decoder's default settings, the dummy selection that is split over two words, the
 * range to decode, and the names and widths used by the report and the plug-in's descriptor. No
 * state is held here: the functions work on the settings block they are given or return fixed
 * texts and lists.
 */
#include "plugins/dec_sflash/SflashSettings.h"

#include "plugins/dec_sflash/SflashCommands.h"

namespace sflash {

// The default id is named in two headers; changing one alone stops the build.
static_assert(kPartIdField.Default() == kDefaultPartId);

int DummySelection(const _PLUGINCFG *cfg)
{
    // Low bits of 1 with only bit 3 set give 1 | 8 = 9.
    return int(kDummyLowField.get(cfg)) | (kDummyBit2Field.get(cfg) ? 4 : 0) | (kDummyBit3Field.get(cfg) ? 8 : 0);
}

void SetDummySelection(_PLUGINCFG *cfg, int selection)
{
    kDummyLowField.set(cfg, uint32_t(selection));
    kDummyBit2Field.set(cfg, (selection & 4) != 0);
    kDummyBit3Field.set(cfg, (selection & 8) != 0);
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 4; // CS#, SCLK, SI and SO
    for (int s = 0; s < kChannelSlots; ++s)
        cfg->iChannelMap[s] = s;
    // Cleared first so that bits belonging to no field start at 0; the field defaults then go on
    // top. The reverse order would wipe them.
    cfg->wDecoderFlags = 0;
    cfg->dwSettings[0] = cfg->dwSettings[1] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.start0 = DecodeRangeRule::Start0::kSample1;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Command(h)", "Address(h)", "PEM(h)", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7",
            "ASCII(D0-D7)", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {280, 100, 80, 40, 40, 40, 40, 40, 40, 40, 40, 120, 300};
}

const char *SlotName(const _PLUGINCFG *cfg, int slot)
{
    static const char *const kNames[kChannelSlots] = {"CS#",  "SCLK", "SIO0", "SIO1", "SIO2", "SIO3",
                                                      "SIO4", "SIO5", "SIO6", "SIO7", "DQS"};
    if (slot < 0 || slot >= kChannelSlots)
        return "";
    // With the strobe copied, slot 6 is named for it instead of SIO4. A null `cfg` gives the plain
    // name.
    if (slot == 6 && cfg && (cfg->dwSettings[1] & w1::kStrobeCopied))
        return "DQS";
    return kNames[slot];
}

} // namespace sflash
