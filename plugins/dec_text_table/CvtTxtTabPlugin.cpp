// The bus text plug-in: its descriptor, its labels, and the exports made from them.
#include "plugins/dec_text_table/CvtBusTable.h"
#include "plugins/dec_text_table/CvtTxtTabDlg.h"
#include "plugins/dec_text_table/CvtTxtTabSettings.h"
#include "plugins/dec_text_table/VoCvtTxtTab.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/PutText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Writes a label as the table's text followed by the formatted number in parentheses, and leaves
// the label's colours in cfg. It reads the shared table as last loaded and does not load it. A
// value the table lacks gets an empty text and the colour of slot 0.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size)
{
    if (!text)
        return 0;
    const BusGroup &group = SharedBusTable().Group(BusText::Group(cfg));
    // Table keys end at 65535, so only the low 16 bits are looked up.
    const uint32_t value = uint32_t(code) & 0xFFFF;
    const BusValueText &v = group.Value(value);
    char formatted[96];
    // A group without channels is formatted as one bit wide.
    FormatValueDefault(cfg->dwFlags, value, cfg->dwRadix, std::max(group.channelCount, 1), formatted, sizeof formatted);
    PutText(text, size, v.text + " (" + formatted + ")", false);
    const int colour = BusText::SlotColour(cfg, v.colour);
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    return 1;
}

// The mapped capture channel comes first, then the bit: index 2 mapped to channel 37 gives "37
// D2".
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (!text || size <= 0 || !cfg || index < 0 || index >= 16)
        return false;
    std::snprintf(text, size_t(size), "%d D%d", int(cfg->iChannelMap[index]), int(index));
    return true;
}

// The same two names BuildReport gives its columns.
std::vector<std::string> columnTitles(const _PLUGINCFG *)
{
    return {"Value", "Decode"};
}

// Bit 26 is tested first, so it wins if both are set.
std::vector<int32_t> columnWidths(const _PLUGINCFG *cfg)
{
    // Bits 25 and 26 of word 0 choose other lists; this plug-in never sets them.
    if (BusText::kColumnsC.get(cfg))
        return {110, 110, 160, 80, 200};
    if (BusText::kColumnsB.get(cfg))
        return {110, 110, 300, 110, 160, 80, 200};
    return {60, 110, 110, 60, 160, 80, 200};
}

// The input count matches the dwInputCount that the dialog and WriteDefaults store.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 1;
    d.secondary = -1;
    d.name = "CvtTxtTab";
    d.displayName = "CvtTxtTab";
    d.quickSetChannels = 1;
    d.quickSetThreshold = 1400;
    d.quickSetSampleRate = 2000000000;
    d.columnTitles = &columnTitles;
    d.columnWidths = &columnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &BusText::WriteDefaults;
    d.configDialog = &RunConfigDialog<CvtTxtTabDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Filled while the module loads, before the host can call an export.
PluginDescriptor kCvtTxtTabPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kCvtTxtTabPlugin, VoCvtTxtTab, DISPLAY_NAME, QUICK_SET)
