// The SMI decoder plug-in: its descriptor, its labels, and the exports made from them.
#include "plugins/dec_smi/SmiDlg.h"
#include "plugins/dec_smi/SmiSettings.h"
#include "plugins/dec_smi/VoSMI.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

namespace {

// Turns one record code into its label text and palette colour. The kind flags are separate bits
// and a record carries one of them, so the chain picks a single branch. A code with none of the
// flags gets an empty text with colour 0.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    const uint32_t code = label.code;
    // The value-only flag selects the short names and also drops the ADDR: and DATA: prefixes.
    const bool shortForm = cfg->dwFlags & kCfgValueOnly;
    // Formats the low eight bits alone, which cuts off the kind flag: 0x0200005A is formatted as
    // 0x5A. The report makes its byte texts with the same call, so both show a byte alike.
    auto byte = [&] {
        char t[64];
        FormatValueDefault(cfg->dwFlags, code & 0xFF, cfg->dwRadix, 8, t, sizeof t);
        return std::string(t);
    };
    using namespace Smi;
    cfg->dwLabelStyle = 24;
    std::string out;
    int colour = 0;
    if (code & VoSMI::kAttn) {
        out = shortForm ? "AT" : "ATTN";
        colour = ColourIndex(cfg, kAttnColour);
    } else if (code & VoSMI::kSel) {
        out = shortForm ? "S" : "SEL";
        colour = ColourIndex(cfg, kSelColour);
    } else if (code & VoSMI::kDesel) {
        // SEL and DESEL share one colour setting, as READ and WRITE do below; only the text tells
        // them apart.
        out = shortForm ? "DS" : "DESEL";
        colour = ColourIndex(cfg, kSelColour);
    } else if (code & VoSMI::kRead) {
        out = shortForm ? "R" : "READ";
        colour = ColourIndex(cfg, kRwColour);
    } else if (code & VoSMI::kWrite) {
        out = shortForm ? "W" : "WRITE";
        colour = ColourIndex(cfg, kRwColour);
    } else if (code & VoSMI::kAddress) {
        out = (shortForm ? "" : "ADDR:") + byte();
        colour = ColourIndex(cfg, kAddressColour);
    } else if (code & VoSMI::kData) {
        out = (shortForm ? "" : "DATA:") + byte();
        colour = ColourIndex(cfg, kDataColour);
    } else if (code & VoSMI::kAttnDesel) {
        out = shortForm ? "AD" : "ATTN_DESEL";
        colour = ColourIndex(cfg, kAttnDeselColour);
    } else if (code & 0x80000000u) {
        // A gap returns here with palette entry 0, without reaching the common palette call below.
        SetPaletteLabel(cfg, 0, 0);
        return PutLabel(text, size, shortForm ? "U" : "UNKNOWN");
    }
    SetPaletteLabel(cfg, colour, 24);
    return PutLabel(text, size, out);
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // The order matches iChannelMap, where Decode takes entry 0 as Clk and entry 1 as Data.
    static const char *const names[2] = {"Clk", "Data"};
    return FormatChannelName(cfg->iChannelMap, names, 2, index, text, size);
}

// Collects the callbacks and fixed facts of the plug-in; the two inputs are the two channel map
// entries that WriteDefaults sets.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 2;
    d.secondary = 2;
    d.name = "SMI";
    d.columnTitles = &Smi::ColumnTitles;
    d.columnWidths = &Smi::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Smi::WriteDefaults;
    d.configDialog = &RunConfigDialog<SmiDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Built by running describe() during static initialisation, then handed to the export macro
// together with the decoder class.
PluginDescriptor kSmiPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kSmiPlugin, VoSMI, STREAMS)
