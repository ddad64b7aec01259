// The LPC decoder plug-in: its descriptor and the exports made from it, with the SDK layer's.
#include "plugins/dec_lpc/LpcDecoder.h"
#include "plugins/dec_lpc/LpcDlg.h"
#include "plugins/dec_lpc/LpcLabels.h"
#include "plugins/dec_lpc/LpcSettings.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/sdk/DaziSdk.h"

namespace {

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = Lpc::kInputs;
    d.secondary = -1;
    d.name = "LPC";
    d.quickSetChannels = 6;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 0;
    d.columnTitles = &Lpc::ColumnTitles;
    // Fixed widths: Analysis never changes them.
    d.widths = ColumnWidthList{120, 70, 70, 600, 40};
    d.writeDefaults = &Lpc::WriteDefaults;
    d.configDialog = &RunConfigDialog<cJxDlgLPC>;
    d.dataConv = &Lpc::DataConv;
    d.channelName = &Lpc::ChannelName;
    return d;
}

PluginDescriptor kLpcPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kLpcPlugin, LpcDecoder, QUICK_SET, STREAMS, CLEAR_DATA)
JX_DAZI_SDK_EXPORTS(GetPluginInfo)
