// The Microwire decoder plug-in: its descriptor, its labels, and the exports made from them.
#include "plugins/dec_microwire/MicrowireDlg.h"
#include "plugins/dec_microwire/MicrowireSettings.h"
#include "plugins/dec_microwire/VoMicrowire.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/PutText.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

namespace {

// Turns one record code into its label text and colours. The top byte picks the case and the rest
// is the value. A null text buffer or an idle record returns 0 before the label colours are
// touched; any other code sets fill, text colour and style and returns 1.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    if (!text)
        return 0;
    const uint32_t code = uint32_t(value);
    using namespace Microwire;
    // The part gives the widths for formatting, since a record does not carry its own width.
    const EepromPart &part = Part(PartNumber(cfg));
    const bool shortForm = cfg->dwFlags & kCfgValueOnly;
    const uint32_t kind = code >> 24;
    // Callers pass the whole record code, so the mask strips the kind byte. With 8 data bits,
    // 0xDE0000A5 & 0xFF leaves 0xA5. The test for 32 avoids a shift by the full width of the type,
    // which C++ leaves undefined.
    auto formatted = [&](uint32_t value, int bits) {
        char t[128];
        const uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
        FormatValueDefault(cfg->dwFlags, value & mask, cfg->dwRadix, bits, t, sizeof t);
        return std::string(t);
    };
    auto named = [&](const char *longText, const char *shortText) {
        PutText(text, size, shortForm ? shortText : longText);
    };
    // In the short form data has an empty prefix, so only the number is shown, while an address
    // keeps "A: " to stay distinguishable from it.
    auto valued = [&](const char *longPrefix, const char *shortPrefix, uint32_t value, int bits) {
        PutText(text, size, std::string(shortForm ? shortPrefix : longPrefix) + formatted(value, bits));
    };
    int colour = 0;
    switch (kind) {
    case 0xF0:
        PutText(text, size, "Idle");
        return 0;
    case 0xD0: named("Read", "R"); colour = ColourIndex(cfg, kColourRead); break;
    // Address and data take the colour of the command they belong to, which is why the decoder
    // gives each command its own address and data kinds.
    case 0xDF: valued("Address: ", "A: ", code, part.addressBits); colour = ColourIndex(cfg, kColourRead); break;
    case 0xDE: valued("Data: ", "", code, part.dataBits); colour = ColourIndex(cfg, kColourRead); break;
    case 0xC0: named("Write", "W"); colour = ColourIndex(cfg, kColourWrite); break;
    case 0xCF: valued("Address: ", "A: ", code, part.addressBits); colour = ColourIndex(cfg, kColourWrite); break;
    case 0xCE: valued("Data: ", "", code, part.dataBits); colour = ColourIndex(cfg, kColourWrite); break;
    case 0xB0: named("Erase", "E"); colour = ColourIndex(cfg, kColourErase); break;
    case 0xBF: valued("Address: ", "A: ", code, part.addressBits); colour = ColourIndex(cfg, kColourErase); break;
    case 0xA0: named("Write All", "WRAL"); colour = ColourIndex(cfg, kColourWriteAll); break;
    case 0xAF: valued("Data: ", "", code, part.dataBits); colour = ColourIndex(cfg, kColourWriteAll); break;
    case 0x90: named("Erase All", "ERAL"); colour = ColourIndex(cfg, kColourEraseAll); break;
    case 0x80: named("Erase / Write Disable", "EWDS"); colour = ColourIndex(cfg, kColourEwds); break;
    case 0x70: named("Erase / Write Enable", "EWEN"); colour = ColourIndex(cfg, kColourEwen); break;
    case 0x6E:
    case 0x6F:
        valued("Dummy: ", "", code & 1, 1);
        // The dummy bit ahead of read data is expected to be 0. A 1 there (0x6F000001) gets colour
        // 14, as unknown and cut-short records do; the don't-care bit before an address (0x6E) may
        // have either value and stays at 15.
        colour = kind == 0x6F && (code & 1) ? 14 : 15;
        break;
    case 0x60: valued("Dummy: ", "", code & 0xFF, 8); colour = 15; break;
    case 0x50: named("Unknown", "U"); colour = 14; break;
    case 0x40: valued("Uncomplete Byte: ", "", code, part.dataBits); colour = 14; break;
    default: break; // text left as passed
    }
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    cfg->dwLabelStyle = 24;
    return 1;
}

// The names must stay in the order of iChannelMap, which RunDecode reads as CS, CLK, DI, DO.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const names[4] = {"Chip Select", "CLK", "Data In", "Data Out"};
    return FormatChannelName(cfg->iChannelMap, names, 4, index, text, size);
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 4;
    d.secondary = 64;
    d.name = "MICROWIRE";
    // Titles and widths are handed over as functions because they depend on the settings: the
    // report has 8 or 16 data columns.
    d.columnTitles = &Microwire::ColumnTitles;
    d.columnWidths = &Microwire::ColumnWidths;
    d.writeDefaults = &Microwire::WriteDefaults;
    d.configDialog = &RunConfigDialog<CMicrowireDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Filled in by a call when the module's static objects are initialised, so other static
// initialisers must not rely on its contents.
PluginDescriptor kMicrowirePlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kMicrowirePlugin, VoMicrowire, STREAMS)
