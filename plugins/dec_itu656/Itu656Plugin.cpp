// The BT.656 decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_itu656/Itu656Labels.h"
#include "plugins/dec_itu656/Itu656Settings.h"
#include "plugins/dec_itu656/JxITU656Dlg.h"
#include "plugins/dec_itu656/VoITU656.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <cstdio>

namespace {

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    return Itu656::LabelOf(cfg, value, text, size);
}

// Writes the mapped capture channel and the signal name: slot 2 mapped to channel 5 reads "5
// Data1". An index outside the 11 slots, a null text or a size below one returns false and leaves
// the text untouched. The name table needs one entry for each slot.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const kNames[] = {"Clk",   "Data0", "Data1", "Data2", "Data3", "Data4",
                                         "Data5", "Data6", "Data7", "Data8", "Data9"};
    if (index < 0 || index >= Itu656::kSlots || !text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], kNames[index]);
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    // The clock and all ten data signals. The default settings count only nine, enough for the
    // 8-bit width.
    d.inputs = 11;
    d.secondary = -1;
    d.name = "ITU656";
    d.displayName = "ITU-R BT.656 (CCIR656)";
    d.columnTitles = &Itu656::ColumnTitles;
    d.columnWidths = &Itu656::ColumnWidths;
    // Zeros until a decode has given more than its closing record.
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Itu656::WriteDefaults;
    d.configDialog = &RunConfigDialog<JxITU656Dlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Built once at load from describe(); the export macro below ties it to the decoder class.
PluginDescriptor kItu656Plugin = describe();

} // namespace

JX_DECODER_PLUGIN(kItu656Plugin, Itu656::VoITU656, DISPLAY_NAME)
