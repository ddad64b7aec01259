// The BSS regulator-bus plug-in: its descriptor, the exports made from it, the labels of its
// records and the outside host's two streams (positions, codes).
#include "plugins/dec_bss/BSSAnalysis.h"
#include "plugins/dec_bss/BSSDlg.h"
#include "plugins/dec_bss/BssSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

namespace {

using namespace Bss;

// Formats a field in the block's radix; bits is the width of the field, such as 4 for an address
// or 8 for a data byte.
std::string value(const _PLUGINCFG *cfg, uint32_t v, int bits)
{
    char text[128];
    FormatValueDefault(cfg->dwFlags, v, cfg->dwRadix, bits, text, sizeof text);
    return text;
}

// Makes the text and colour of one record. Field colours come from the settings, while the outcome
// colours are fixed: 14 for errors, 10 for an acknowledge and 11 for a good parity. The value-only
// flag selects the short texts.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t arg, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, arg);
    if (!label.valid) {
        cfg->dwLabelStyle = 0;
        return NoLabel(text, size);
    }
    const uint32_t code = label.code;
    const bool shortForm = (cfg->dwFlags & kCfgValueOnly) != 0;
    std::string out;
    int colour = 0;
    switch (KindOf(code)) {
    // Returns before SetPaletteLabel, so idle stretches have a text but the label style 0.
    case kIdle:
        cfg->dwLabelStyle = 0;
        PutLabel(text, size, "Idle");
        return 0;
    case kDirection:
        out = code & 1 ? (shortForm ? "S" : "Slave") : (shortForm ? "M" : "Master");
        colour = ColourField(cfg, kFieldDirection);
        break;
    case kAddress:
        out = (shortForm ? "" : "Addr: ") + value(cfg, code & 0xF, 4);
        colour = ColourField(cfg, kFieldAddress);
        break;
    case kRead:
        out = shortForm ? "R" : "Read";
        colour = ColourField(cfg, kFieldRead);
        break;
    case kWrite:
        out = shortForm ? "W" : "Write";
        colour = ColourField(cfg, kFieldWrite);
        break;
    // The short form leaves out the register number that the long one shows.
    case kInvalidWrite:
        out = shortForm ? "Invalid" : "Invalid Write: Reg " + value(cfg, code & 0xF, 4);
        colour = 14;
        break;
    case kRegister:
        out = (shortForm ? "" : "Reg: ") + value(cfg, code & 0xF, 4);
        colour = ColourField(cfg, kFieldRegister);
        break;
    // Both kinds show the received parity bit as it is; only the colour tells a pass from a
    // failure.
    case kParityPass:
    case kParityFail:
        out = (shortForm ? "" : "Parity: ") + value(cfg, code & 1, 1);
        colour = KindOf(code) == kParityPass ? 11 : 14;
        break;
    case kData:
        out = (shortForm ? "" : "Data: ") + value(cfg, code & 0xFF, 8);
        colour = ColourField(cfg, kFieldData);
        break;
    case kUncompleteByte:
        // The received bits sit at the top of the byte and the rest are 0, so the bits 1, 0, 1
        // show as the value 0xA0.
        out = shortForm ? "Uc" : "Uncomplete Byte: " + value(cfg, code & 0xFF, 8);
        colour = 14;
        break;
    case kAck:
        out = shortForm ? "A" : "ACK";
        colour = 10;
        break;
    case kAckFail:
        out = shortForm ? "N" : "NACK";
        colour = 14;
        break;
    case kUnknown:
        out = shortForm ? "U" : "Unknown";
        colour = 14;
        break;
    // A kind without a case still gets the palette style, with an empty text.
    default: // no text, colour 0
        break;
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, out);
}

// The plug-in has one input, so any index but 0 is refused, as is a missing or empty buffer, and
// the text is then left untouched. A name longer than the buffer is cut and still terminated.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (index != 0 || !text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "%s %s", InputChannelLabel(cfg, cfg->iChannelMap[0]).c_str(), "BSS");
    return true;
}

std::vector<std::string> columnTitles(const _PLUGINCFG *)
{
    // Six titles, in the order of the widths below; a column added here needs a width in both
    // lists there.
    return {"DIR", "Address", "Read/Write", "Register", "Data(h)", "Information"};
}

// The normal report's widths, or the detail report's with its wide information column.
std::vector<int32_t> columnWidths(const _PLUGINCFG *cfg)
{
    // Six widths and a closing 0. Without a settings block the normal widths are given.
    if (cfg && DetailReport(cfg))
        return {80, 80, 80, 80, 80, 450, 0};
    return {80, 80, 80, 80, 80, 170, 0};
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 1;
    d.secondary = 64;
    d.name = "BSS";
    d.displayName = "BSS";
    d.columnTitles = &columnTitles;
    d.columnWidths = &columnWidths;
    // The last column is 170 or 450 wide depending on the detail option, so the widths are not
    // settled once and for all.
    d.widthsUpdate = ColumnWidthsUpdate::kEveryDecode;
    d.widths = ColumnWidthList{80, 80, 80, 80, 80, 120};
    d.writeDefaults = &WriteDefaults;
    d.configDialog = &RunConfigDialog<BSSDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kBssPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kBssPlugin, BSSAnalysis, DISPLAY_NAME, STREAMS)
