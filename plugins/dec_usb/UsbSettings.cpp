/*
 * Reads and writes the decoder's settings in the host's configuration block through the field
 * tables of the header, and supplies the report's titles and widths. WriteDefaults clears the
 * words before it writes the field defaults, so bits no field covers end up zero.
 */
#include "plugins/dec_usb/UsbSettings.h"

namespace Usb {

int ColourIndex(const _PLUGINCFG *cfg, int slot)
{
    return slot >= 0 && slot < kColourCount ? int(kColourSlots[slot].Get(cfg)) : 0;
}

void SetColourIndex(_PLUGINCFG *cfg, int slot, int colour)
{
    if (slot >= 0 && slot < kColourCount)
        kColourSlots[slot].Set(cfg, uint32_t(colour));
}

void MigrateColours(_PLUGINCFG *cfg)
{
    // A CRC colour of 0xE marks the older pair. Once the colours are accepted the user may have
    // chosen 0xE, so it is then left alone.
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
    cfg->wDecoderFlags = 0;
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"No.", "PID", "Frame Number/Variable", "Address", "Endpoint", "CRC5", "DATA", "ASCII", "CRC16",
            "Packet Duration", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    const bool wide = BytesPerLine(cfg) == 16;
    // The first eleven widths belong to the report's columns, in title order.
    return {60, 110, 160, 70, 75, 50, wide ? 375 : 175, wide ? 125 : 100, 60, 130, 290,
            40, 40, 40, 40, 40, 40, 40, 130, 200, 40, 40};
}

} // namespace Usb
