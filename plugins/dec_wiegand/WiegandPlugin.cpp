// The Wiegand plug-in: its descriptor and the exports made from it, the outside-host entries
// included.
#include "plugins/dec_wiegand/VoWiegand.h"
#include "plugins/dec_wiegand/WiegandDlg.h"
#include "plugins/dec_wiegand/WiegandLabels.h"
#include "plugins/dec_wiegand/WiegandSettings.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <cstdio>

namespace {

// Writes names such as "4 Data 0" from the channel map. An input other than 0 or 1 gives an empty
// name and still succeeds; only a missing or zero-sized buffer returns false.
bool channelName(const _PLUGINCFG *cfg, int32_t input, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    if (input != 0 && input != 1) {
        text[0] = 0;
        return true;
    }
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[input], input == 0 ? "Data 0" : "Data 1");
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 2;
    d.secondary = -1;
    d.name = "Wiegand";
    d.columnTitles = &Wiegand::ColumnTitles;
    d.columnWidths = &Wiegand::ColumnWidths;
    // The widths read as 0 until a decode has produced records.
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Wiegand::WriteDefaults;
    d.configDialog = &RunConfigDialog<WiegandDlg>;
    d.dataConv = &Wiegand::LabelOf;
    d.channelName = &channelName;
    return d;
}

// Built once during static initialisation from describe(), so the exports below share one
// descriptor.
PluginDescriptor kWiegandPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kWiegandPlugin, Wiegand::VoWiegand, STREAMS)
