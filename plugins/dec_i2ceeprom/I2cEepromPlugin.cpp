// The 24-series I2C EEPROM decoder plug-in: its descriptor, its labels and the exports made from
// them.
#include "plugins/dec_i2ceeprom/CVoI2CEEPROM.h"
#include "plugins/dec_i2ceeprom/I2CEEPROMDlg.h"
#include "plugins/dec_i2ceeprom/I2cEepromSettings.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

using namespace I2cEeprom;

namespace {

// Turns one record code into its label text and palette colour. The top bit marks a control code;
// otherwise the upper 24 bits give the kind of element and the low byte its value. Codes that are
// not valid and end-of-transfer records get no label.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    const uint32_t code = label.code;
    if (code == kEnd)
        return NoLabel(text, size);
    const bool shortForm = (cfg->dwFlags & kCfgValueOnly) != 0;
    // An ASCII radix is replaced by hexadecimal, for addresses and data bytes alike.
    const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
    auto formatted = [&](uint32_t v, int bits) {
        char t[128];
        FormatValueDefault(cfg->dwFlags, v, radix, bits, t, sizeof t);
        return std::string(t);
    };
    std::string out;
    int colour = 0;
    // Elements without a value keep the same text in the value-only form, as there is no prefix to
    // drop.
    auto named = [&](const char *name, int which) {
        out = name;
        colour = ColourIndex(cfg, which);
    };
    // With kCfgValueOnly set the prefix is left out, so "Data: " and its number become the number
    // alone.
    auto valued = [&](const char *prefix, const std::string &v, int which) {
        out = shortForm ? v : prefix + v;
        colour = ColourIndex(cfg, which);
    };
    const uint32_t low = code & 0xFF;
    // The value sits in the low four bits: 0x8000000A is labelled "Control Code: " followed by 0xA
    // formatted as 4 bits.
    if (code & 0x80000000u) {
        valued("Control Code: ", formatted(code & 0xF, 4), kColControl);
    } else {
        // The low byte is masked off so that one case matches all values of a kind. The case
        // constants for read and NACK are masked as well, since a label with low bits set could
        // never equal the masked code.
        switch (code & 0xFFFFFF00u) {
        case kStart: named(code & 1 ? "Sr" : "S", kColStart); break;
        case kChipSelect: valued("Chip Select: ", formatted(code & 7, 3), kColChip); break;
        case kAddress7: valued("Addr(7b): ", formatted(code & 0x7F, 7), kColControl); break;
        // The 8-bit form shows the whole byte, R/W bit included: 7-bit address 0x50 appears as
        // 0xA0 for a write and 0xA1 for a read.
        case kAddress8Write: valued("Wr(8b): ", formatted(low, 8), kColControl); break;
        case kAddress8Read: valued("Rd(8b): ", formatted(low, 8), kColControl); break;
        case kWrite: named("Wr", kColWrite); break;
        case kRead & 0xFFFFFF00u: named("Rd", kColRead); break;
        case kAck: named("A", kColAck); break;
        case kNack & 0xFFFFFF00u: named("N", kColNack); break;
        case kWordAddress: valued("Word Address: ", formatted(low, 8), kColAddress); break;
        case kAddressHigh:
            // Bits beyond the chosen width are dropped. With 13 bits (index 4) the mask is 0x1F,
            // so a high byte of 0xE5 is shown as 0x05.
            valued("Address(Hi): ", formatted(low & HighMask(WidthIndex(cfg)), 8), kColAddress);
            break;
        case kAddressLow:
            valued("Address(Lo): ", formatted(low & LowMask(WidthIndex(cfg)), 8), kColAddress);
            break;
        case kOutputEnable: valued("OE: ", formatted(code & 1, 1), kColOutputEnable); break;
        case kCommandSelect: {
            // The names the labels give; the other values are shown as numbers.
            const char *name = low == 0 ? kCommandNames[0]
                               : low == 1 ? kCommandNames[1]
                               : low == 2 ? kCommandNames[2]
                               : low == 4 ? kCommandNames[3]
                               : low == 6 ? kCommandNames[4]
                                          : nullptr;
            // Named values are not consecutive: 4 uses table entry 3 and 6 uses entry 4, while a
            // value such as 3 falls through to the number.
            valued("Command Select: ", name ? std::string(name) : formatted(low, 8), kColCommandSelect);
            break;
        }
        case kDeviceId: valued("Device ID: ", formatted(low, 8), kColDeviceId); break;
        case kData: valued("Data: ", formatted(low, 8), kColData); break;
        // Two different codes share the STOP label, so both cases are needed.
        case 0x00000000u:
        case 0x00040000u: named("P", kColStop); break;
        case kUnknown:
            out = shortForm ? "U" : "Unknown";
            // An unknown element has no picker in the dialog, so it takes a fixed palette index
            // instead of going through ColourIndex.
            colour = 14;
            break;
        default: break; // no text, colour 0
        }
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, out);
}

// The order of the names must match the channel map slots: entry 0 is SCL and entry 1 is SDA.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const kNames[2] = {"SCL", "SDA"};
    return FormatChannelName(cfg->iChannelMap, kNames, 2, index, text, size);
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 2;
    d.secondary = 64;
    d.name = "I2C(EEPROM)";
    d.columnTitles = &ColumnTitles;
    d.columnWidths = &ColumnWidths;
    // The column layout depends on the address form and width, which the user can change between
    // decodes, so the widths are not fixed once at load.
    d.widthsUpdate = ColumnWidthsUpdate::kEveryDecode;
    // This runs during static initialisation. InitialWidths keeps its list in a function-local
    // static, so it is ready whatever the order in which the source files are initialised.
    d.widths.Assign(InitialWidths());
    d.writeDefaults = &WriteDefaults;
    d.configDialog = &RunCheckingConfigDialog<I2CEEPROMDlg, NoDisplayRule::kCancelOwnLayout>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kI2cEepromPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kI2cEepromPlugin, CVoI2CEEPROM, SEARCH_PATTERN)
