// The BT.1120 decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_bt1120/BT1120Dlg.h"
#include "plugins/dec_bt1120/Bt1120Labels.h"
#include "plugins/dec_bt1120/Bt1120Settings.h"
#include "plugins/dec_bt1120/VoBT1120.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <cstdio>

namespace {

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    return Bt1120::LabelOf(cfg, value, text, size);
}

// Gives the capture channel and the signal name: slot 3 mapped to channel 12 reads "12 D2". An
// index outside the nine slots, a null buffer or a size of zero or less returns false with nothing
// written; a short buffer gets a truncated name.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const kNames[] = {"CLK", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"};
    if (index < 0 || index >= Bt1120::kSlots || !text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], kNames[index]);
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    // The clock and eight data lines, matching kSlots and the dwInputCount that the decoder, the
    // defaults and the dialog write.
    d.inputs = 9;
    d.secondary = 9;
    d.name = "BT1120";
    d.displayName = "BT1120";
    d.quickSetChannels = 9;
    d.quickSetThreshold = 1400;
    d.quickSetSampleRate = 2000000000;
    d.columnTitles = &Bt1120::ColumnTitles;
    d.columnWidths = &Bt1120::ColumnWidths;
    // Zeros until a decode has given more than its closing record.
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Bt1120::WriteDefaults;
    d.configDialog = &RunConfigDialog<BT1120Dlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Filled by a function call during static initialisation, so it holds nothing useful to code that
// runs earlier in that phase.
PluginDescriptor kBt1120Plugin = describe();

} // namespace

JX_DECODER_PLUGIN(kBt1120Plugin, Bt1120::VoBT1120, DISPLAY_NAME, QUICK_SET)
