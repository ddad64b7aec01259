// The I2C decoder plug-in: its descriptor, its labels, and the exports made from them.
#include "plugins/dec_i2c/I2cDlg.h"
#include "plugins/dec_i2c/I2cSettings.h"
#include "plugins/dec_i2c/VoI2C.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/PutText.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

namespace {

// Turns one record code into label text and colours; the colours go back through cfg. Returns 1
// for a label that carries bus content, and 0 for idle, for a zero code in clock-stretch mode and
// for a null buffer, which leaves cfg untouched.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    if (!text)
        return 0;
    cfg->dwLabelStyle = 24;
    const uint32_t code = uint32_t(value);
    int colour = 15;
    int32_t result = 1;
    if (I2c::ClockStretch(cfg)) {
        if (code == 0)
            return 0;
        if (code == VoI2C::kIdle) {
            // The IDLE code between frames is not a duration.
            PutText(text, size, "IDLE", false);
            result = 0;
        } else {
            // VoI2C::onTimeout caps a low phase at 0xFFFFFFFF samples, so that code means at least
            // this long and its text gets a ">= " prefix.
            std::string duration = I2c::DurationText(code, cfg->u64SampleRate);
            if (code == 0xFFFFFFFFu)
                duration = ">= " + duration;
            PutText(text, size, duration, false);
            colour = 14;
        }
    } else {
        // Bits 28-31 tag the kind of record and the low byte is its payload: 0xD0000050 is tag
        // 0xD, a 7-bit address, with value 0x50.
        const uint32_t x = code & 0xFF;
        const bool valueOnly = cfg->dwFlags & kCfgValueOnly;
        char formatted[64];
        FormatValueDefault(cfg->dwFlags, x, cfg->dwRadix, 8, formatted, sizeof formatted);
        // With the value-only flag set the prefix is dropped and an address shows as its number
        // alone.
        auto prefixed = [&](const char *prefix, const std::string &rest) {
            if (!valueOnly)
                PutText(text, size, prefix, false);
            PutText(text, size, rest, true);
        };
        switch (code >> 28) {
        // The payload is the decoder's afterFirstAck: 0 for a START that opens a transfer, 1 for
        // one that follows an acknowledged byte without a STOP between them.
        case 0xE:
            PutText(text, size, x == 0 ? "S" : "Sr", false);
            colour = I2c::ColourIndex(cfg, x == 0 ? I2c::kColourStart : I2c::kColourRestart);
            break;
        case 0xD:
            prefixed("Addr(7b):", formatted);
            colour = I2c::ColourIndex(cfg, I2c::kColourAddress);
            break;
        case 0x7:
            prefixed("Addr(8b):", formatted);
            colour = I2c::ColourIndex(cfg, I2c::kColourAddress);
            break;
        // This byte holds the fixed bits 11110 and the top two address bits, so 0x7A reads "11110
        // + 10". The low eight address bits come in a later record with tag 0x5.
        case 0x6:
            prefixed("Addr(10b):", "11110 + " + std::to_string((x >> 1) & 1) + std::to_string(x & 1));
            colour = I2c::ColourIndex(cfg, I2c::kColourAddress);
            break;
        case 0x5:
            prefixed("Addr(10b):", formatted);
            colour = I2c::ColourIndex(cfg, I2c::kColourAddress);
            break;
        case 0xC:
            PutText(text, size, x == 0 ? "Wr" : "Rd", false);
            colour = I2c::ColourIndex(cfg, x == 0 ? I2c::kColourDataWrite : I2c::kColourDataRead);
            break;
        case 0xB:
            PutText(text, size, x == 0 ? "A" : "N", false);
            colour = x == 0 ? 10 : 14;
            break;
        case 0x9:
            PutText(text, size, formatted, true);
            colour = I2c::ColourIndex(cfg, I2c::kColourDataWrite);
            break;
        case 0xA:
            PutText(text, size, formatted, true);
            colour = I2c::ColourIndex(cfg, I2c::kColourDataRead);
            break;
        case 0x8:
            PutText(text, size, "P", false);
            colour = I2c::ColourIndex(cfg, I2c::kColourStop);
            break;
        // Idle keeps the initial colour 15 and returns 0, as it does in clock-stretch mode.
        default:
            PutText(text, size, "IDLE", false);
            result = 0;
            break;
        }
    }
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    return result;
}

// The entries must stay in the order of I2c::ColumnTitles: status, address, the data columns,
// ASCII, information. That makes 20 widths for the wide report (16 data columns) and 12 for the
// narrow one (8).
std::vector<int32_t> columnWidths(const _PLUGINCFG *cfg)
{
    if (I2c::WideReport(cfg))
        return {90, 100, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 150, 150};
    return {90, 100, 40, 40, 40, 40, 40, 40, 40, 40, 100, 150};
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 2;
    d.secondary = 2;
    d.name = "I2C";
    d.displayName = "I2C";
    d.quickSetChannels = 2;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 50000000;
    d.columnTitles = &I2c::ColumnTitles;
    d.columnWidths = &columnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &I2c::WriteDefaults;
    d.configDialog = &RunConfigDialog<CI2cDlg>;
    d.dataConv = &dataConv;
    d.channelName = &ClockDataChannelName;
    return d;
}

// Built during static initialisation from the functions above; the export macro below takes it by
// name, so it has to be defined first.
PluginDescriptor kI2cPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kI2cPlugin, VoI2C, DISPLAY_NAME, QUICK_SET)
