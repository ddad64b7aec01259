#include "plugins/dec_sflash/SflashSettings.h"

#include "plugins/dec_sflash/SflashCommands.h"

namespace sflash {

int DummySelection(const _PLUGINCFG *cfg)
{
    const uint32_t w = cfg->dwSettings[0];
    return int((Options(cfg) >> opt::kDummyShift) & 3) | ((w & w0::kDummyBit2) ? 4 : 0) | ((w & w0::kDummyBit3) ? 8 : 0);
}

void SetDummySelection(_PLUGINCFG *cfg, int selection)
{
    cfg->wDecoderFlags = uint16_t((cfg->wDecoderFlags & ~(3u << opt::kDummyShift)) | ((selection & 3) << opt::kDummyShift));
    uint32_t &w = cfg->dwSettings[0];
    w = (w & ~(w0::kDummyBit2 | w0::kDummyBit3)) | ((selection & 4) ? w0::kDummyBit2 : 0) |
        ((selection & 8) ? w0::kDummyBit3 : 0);
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 4; // CS#, SCLK, SI and SO
    cfg->wDecoderFlags = opt::kMade;
    for (int s = 0; s < kChannelSlots; ++s)
        cfg->iChannelMap[s] = s;
    cfg->dwSettings[2] = kDefaultPartId;
    cfg->dwSettings[0] = w0::kWritten;
    cfg->dwSettings[1] = 0;
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.start0 = DecodeRangeRule::Start0::kSample1;
    return ResolveDecodeRange(cfg, cfg->dwSettings[0], 0, 4, rule);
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
    if (slot == 6 && cfg && (cfg->dwSettings[1] & w1::kStrobeCopied))
        return "DQS";
    return kNames[slot];
}

} // namespace sflash
