// The smart-card (ISO 7816) decoder plug-in: its descriptor, its labels and channel names, and
// the exports made from them.
#include "plugins/dec_smartcard/SmartCardDecoder.h"
#include "plugins/dec_smartcard/SmartCardDlg.h"
#include "plugins/dec_smartcard/SmartCardSettings.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

namespace {

// The record's kind bits choose the text and its colour, and the low bits carry the value. Named
// cases other than idle go through label, which sets the palette entry from the colour index in
// word 1 before the text is written.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    using namespace SmartCard;
    const uint32_t code = uint32_t(value);
    cfg->dwLabelStyle = 0;
    auto label = [&](Colour colour, const std::string &t) {
        SetPaletteLabel(cfg, ColourIndex(cfg, colour), 0);
        return PutLabel(text, size, t);
    };
    switch (code & VoSmartCard::kKindMask) {
    case VoSmartCard::kParity:
        return code & 1 ? label(kParityColour, "OK") : label(kErrorColour, "NG");
    case VoSmartCard::kTimeout:
        return label(kEndColour, "T/O");
    case VoSmartCard::kReset:
        return label(kEndColour, "RST");
    case VoSmartCard::kEnd:
        return label(kEndColour, "E");
    case VoSmartCard::kByte: {
        // The labels apply the two settings only, never the report's automatic convention.
        uint8_t b = uint8_t(code);
        // With both settings on, a line byte 0x03 is turned to 0xC0 here and to 0x3F by the
        // inversion below. With both off it is shown as 03 in hex.
        if (MsbFirst(cfg))
            b = ReverseBits(b);
        if (InvertBits(cfg))
            b = uint8_t(b ^ 0xFF);
        char formatted[64];
        FormatValueDefault(cfg->dwFlags, b, cfg->dwRadix, 8, formatted, sizeof formatted);
        return label(kDataColour, formatted);
    }
    case VoSmartCard::kStart:
        return label(kStartColour, "S");
    // Idle text is written, but the result is 0 and no palette entry is chosen.
    case VoSmartCard::kIdleRecord:
        PutLabel(text, size, "Idle");
        return 0;
    default:
        SetPaletteLabel(cfg, 15, 0);
        return NoLabel(text, size);
    }
}

// Packs the names in the order RebuildChannelList packs iChannelMap, so one index serves both.
// With CLK off and RST on, index 0 is DATA, 1 is RST, and 2 yields an empty text and false.
// Changing the order in one place needs the same change in the other.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    const char *names[3];
    int n = 0;
    if (SmartCard::ClkUsed(cfg))
        names[n++] = "CLK";
    names[n++] = "DATA";
    if (SmartCard::RstUsed(cfg))
        names[n++] = "RST";
    if (index < 0 || index >= n) {
        text[0] = 0;
        return false;
    }
    PutLabel(text, size, std::to_string(cfg->iChannelMap[index]) + " " + names[index]);
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 3;
    d.secondary = -1;
    d.name = "Smart Card";
    d.displayName = "Smart Card (ISO7816)";
    d.columnTitles = &SmartCard::ColumnTitles;
    d.columnWidths = &SmartCard::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    // A null configuration is fine here because ColumnWidths ignores its argument. A width that
    // came to depend on the settings would break this call.
    d.widths.Assign(SmartCard::ColumnWidths(nullptr));
    d.writeDefaults = &SmartCard::WriteDefaults;
    d.configDialog = &RunConfigDialog<SmartCardDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kSmartCardPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kSmartCardPlugin, SmartCardDecoder, DISPLAY_NAME)
