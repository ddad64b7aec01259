// The AVSBus decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_avs/AVSDlg.h"
#include "plugins/dec_avs/AVSLabels.h"
#include "plugins/dec_avs/AVSSettings.h"
#include "plugins/dec_avs/VoAVS.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <cstdio>

namespace {

// Same order as iChannelMap and as the channel rows of the dialog.
const char *const kLineNames[3] = {"CLK", "MOSI", "MISO"};

// Joins the mapped channel number and the line name: with iChannelMap[1] = 5, index 1 gives "5
// MOSI". A null buffer, a size of zero or less, or an index outside 0 to 2 returns false and
// leaves the buffer alone.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (!text || size <= 0 || index < 0 || index > 2)
        return false;
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], kLineNames[index]);
    return true;
}

// Ties the unrelated parts together through function pointers: the report's columns, the default
// settings, the labels and the dialog.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 3;
    d.secondary = 3;
    d.name = "AVSBus";
    d.displayName = "AVSBus";
    d.quickSetChannels = 3;
    d.quickSetThreshold = 1400;
    d.quickSetSampleRate = 2000000000;
    d.columnTitles = &AVS::ColumnTitles;
    d.columnWidths = &AVS::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &AVS::WriteDefaults;
    d.channelName = &channelName;
    d.dataConv = &AVS::LabelOf;
    d.configDialog = &RunConfigDialog<AVSDlg>;
    return d;
}

// Filled once during static initialisation, then handed to the export macro together with the
// decoder class.
PluginDescriptor kAVSPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kAVSPlugin, VoAVS, DISPLAY_NAME, QUICK_SET)
