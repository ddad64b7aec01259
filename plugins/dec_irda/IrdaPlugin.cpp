// The IrDA decoder plug-in: its descriptor, its labels, its dialog's rules, and the exports made
// from them (with the stream exports for outside hosts).
#include "plugins/dec_irda/IrdaDlg.h"
#include "plugins/dec_irda/IrdaSettings.h"
#include "plugins/dec_irda/VoIrDA.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/PutText.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

namespace {

// Turns one record into its label text and the colours in cfg. The tests run top down and the
// first kind bit found wins; 0 comes back only for the unknown mark, whose label colours stay
// untouched.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const uint32_t code = uint32_t(value);
    // The common style for the labels; the unknown branch overrides it with 0.
    cfg->dwLabelStyle = 24;
    char formatted[64];
    FormatValueDefault(cfg->dwFlags, code & 0xFF, cfg->dwRadix, 8, formatted, sizeof formatted);
    int colour = 0;
    if (code & VoIrDA::kData) {
        // Only data labels obey kCfgValueOnly; address and check keep their prefix.
        PutText(text, size, (cfg->dwFlags & kCfgValueOnly) ? std::string(formatted) : std::string("Data: ") + formatted);
        colour = Irda::ColourIndex(cfg, Irda::kColourData);
    } else if (code & VoIrDA::kAddress) {
        PutText(text, size, std::string("Addr:") + formatted);
        colour = Irda::ColourIndex(cfg, Irda::kColourAddress);
    } else if (code & VoIrDA::kCheck) {
        PutText(text, size, std::string("CRC:") + formatted);
        colour = Irda::ColourIndex(cfg, Irda::kColourCheck);
    } else if (code & VoIrDA::kStart) {
        PutText(text, size, "Start");
        colour = Irda::ColourIndex(cfg, Irda::kColourStart);
    } else if (code & VoIrDA::kStop) {
        PutText(text, size, "Stop");
        colour = Irda::ColourIndex(cfg, Irda::kColourStop);
    } else if (code & VoIrDA::kPreamble) {
        // The preamble has no colour of its own and shares the start colour.
        PutText(text, size, "PA");
        colour = Irda::ColourIndex(cfg, Irda::kColourStart);
    } else if (code & 0x80000000u) {
        PutText(text, size, "unknown");
        cfg->dwLabelStyle = 0;
        return 0;
    }
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    return 1;
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const names[1] = {"Data"};
    return FormatChannelName(cfg->iChannelMap, names, 1, index, text, size);
}

// The column lists of the SIR report, whatever the mode.
std::vector<std::string> columnTitles(const _PLUGINCFG *)
{
    std::vector<std::string> titles;
    for (int i = 0; i < 16; ++i)
        titles.push_back("D" + std::to_string(i));
    titles.push_back("ASCII");
    titles.push_back("Information");
    return titles;
}

// The widths of the mode's report (the framed lists hold one width fewer than their columns).
std::vector<int32_t> columnWidths(const _PLUGINCFG *cfg)
{
    const Irda::Mode mode = Irda::ModeOf(cfg);
    std::vector<int32_t> widths;
    // The framed modes lead with this extra column, so SIR yields 18 widths and HDLC and FIR 19.
    if (mode != Irda::kModeSir)
        widths.push_back(80);
    widths.insert(widths.end(), 16, 40);
    widths.push_back(150);
    // Any mode other than SIR and HDLC, FIR included, gets the wider last column.
    widths.push_back(mode == Irda::kModeSir || mode == Irda::kModeHdlc ? 150 : 200);
    return widths;
}

// Ties the functions above to the plug-in; they are handed over as pointers, so their signatures
// must match the descriptor's.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 1;
    d.secondary = -1;
    d.name = "IrDA";
    d.columnTitles = &columnTitles;
    d.columnWidths = &columnWidths;
    // The widths follow the mode, which can differ from one decode to the next, so they must be
    // worked out each time.
    d.widthsUpdate = ColumnWidthsUpdate::kEveryDecode;
    d.writeDefaults = &Irda::WriteDefaults;
    // Without a display: cancelled. The dialog takes a block of any size.
    d.configDialog = &RunCheckingConfigDialog<IrDADlg, NoDisplayRule::kCancelAny>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Filled during static initialisation at load, so describe() may not lean on globals that a
// different source file initialises at run time.
PluginDescriptor kIrdaPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kIrdaPlugin, VoIrDA, STREAMS)
