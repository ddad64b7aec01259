#include "plugins/dec_usb/UsbSettings.h"

namespace Usb {

int ColourIndex(const _PLUGINCFG *cfg, int slot)
{
    if (slot < 8)
        return int((cfg->dwSettings[1] >> (4 * slot)) & 0xF);
    return int((cfg->dwSettings[2] >> (4 * (slot - 7))) & 0xF);
}

void SetColourIndex(_PLUGINCFG *cfg, int slot, int colour)
{
    uint32_t &word = cfg->dwSettings[slot < 8 ? 1 : 2];
    const int shift = 4 * (slot < 8 ? slot : slot - 7);
    word = (word & ~(0xFu << shift)) | (uint32_t(colour & 0xF) << shift);
}

void MigrateColours(_PLUGINCFG *cfg)
{
    if (!(cfg->wDecoderFlags & kColoursAccepted) && ColourIndex(cfg, kCrcColour) == 0xE) {
        SetColourIndex(cfg, kCrcColour, 0xB);
        SetColourIndex(cfg, kEopColour, 6);
    }
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = kInputs;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->wDecoderFlags = kSpeedAuto;
    cfg->dwSettings[0] = 0;
    cfg->dwSettings[1] = kDefaultColours1;
    cfg->dwSettings[2] = kDefaultColours2;
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    return ResolveDecodeRange(cfg, cfg->dwSettings[0], 16, 20, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"No.", "PID", "Frame Number/Variable", "Address", "Endpoint", "CRC5", "DATA", "ASCII", "CRC16",
            "Packet Duration", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    const bool wide = BytesPerLine(cfg) == 16;
    return {60, 110, 160, 70, 75, 50, wide ? 375 : 175, wide ? 125 : 100, 60, 130, 290,
            40, 40, 40, 40, 40, 40, 40, 130, 200, 40, 40};
}

} // namespace Usb
