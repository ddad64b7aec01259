// The LCD1602 bus decoder plug-in: its descriptor, the exports made from it and the outside
// host's two streams (positions, codes).
#include "plugins/dec_lcd1602/LCD1602Dlg.h"
#include "plugins/dec_lcd1602/LCD1602_Analysis.h"
#include "plugins/dec_lcd1602/Lcd1602Settings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>

namespace {

// Builds the label of one code and sets its style and colours in cfg. An unknown code still gets a
// text, but returns 0 and leaves the colours untouched.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    using namespace Lcd1602;
    const uint32_t code = uint32_t(value);
    cfg->dwLabelStyle = 24;
    const int kind = KindOf(code);
    if (kind < 0) {
        PutLabel(text, size, "Unknown");
        cfg->dwLabelStyle = 0;
        return 0;
    }
    const int colour = ColourOf(cfg, kind);
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    char byte[128];
    // Same arguments as the report's byte cells, so label and report show a byte alike.
    FormatValueDefault(cfg->dwFlags, code & 0xFF, cfg->dwRadix, 8, byte, sizeof byte);
    return PutLabel(text, size, std::string(kKindNames[kind]) + ":" + byte);
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // Follows the slot order of iChannelMap, as one index reads both arrays.
    static const char *const kNames[Lcd1602::kSlots] = {"RS",  "RW",  "E",   "DB0", "DB1", "DB2",
                                                        "DB3", "DB4", "DB5", "DB6", "DB7"};
    // Guards both array reads and the write; snprintf then cuts a long name to fit. Slot 10 on
    // channel 10 reads "10 DB7".
    if (index < 0 || index >= Lcd1602::kSlots || !text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], kNames[index]);
    return true;
}

// Must choose its layout by the same test as columnWidths. A null cfg gets the two-column one.
std::vector<std::string> columnTitles(const _PLUGINCFG *cfg)
{
    if (cfg && Lcd1602::Merged(cfg))
        return {"Command", "Data", "ASCII"};
    return {"Command", "Data"};
}

std::vector<int32_t> columnWidths(const _PLUGINCFG *cfg)
{
    // One width per title and a closing 0; the data column is wider here because it holds a whole
    // run of bytes.
    if (cfg && Lcd1602::Merged(cfg))
        return {170, 350, 150, 0};
    return {170, 65, 0};
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = Lcd1602::kSlots;
    d.secondary = 64;
    d.name = "LCD1602";
    d.columnTitles = &columnTitles;
    d.columnWidths = &columnWidths;
    // The merged setting changes the number of columns, so widths from an earlier decode may not
    // fit.
    d.widthsUpdate = ColumnWidthsUpdate::kEveryDecode;
    d.widths = ColumnWidthList{0, 0, 0, 0, 0};
    d.writeDefaults = &Lcd1602::WriteDefaults;
    d.configDialog = &RunConfigDialog<LCD1602Dlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kLcd1602Plugin = describe();

} // namespace

JX_DECODER_PLUGIN(kLcd1602Plugin, LCD1602_Analysis, STREAMS)
