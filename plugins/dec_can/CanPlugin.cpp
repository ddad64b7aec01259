// The CAN 2.0B / CAN FD decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_can/CanDlg.h"
#include "plugins/dec_can/CanLabels.h"
#include "plugins/dec_can/CanModule.h"
#include "plugins/dec_can/CanSettings.h"
#include "plugins/dec_can/VoCan.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/sdk/DaziSdk.h"

namespace {

// Binds the label, channel name, defaults and dialog functions to the plug-in; DsoAnalysis also
// uses the same defaults and column widths.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 1;
    d.secondary = 64;
    d.name = "CAN";
    d.displayName = "CAN 2.0B/FD";
    d.quickSetChannels = 1;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 100000000;
    d.columnTitles = &Can::ColumnTitles;
    d.widths = ColumnWidthList{100, 150, 40, 210, 60, 120, 230, 110};
    d.writeDefaults = &Can::WriteDefaults;
    d.configDialog = &RunConfigDialog<cJxCANDlgSet>;
    d.dataConv = &CanDataConv;
    d.channelName = &CanChannelName;
    return d;
}

// Filled by a function call during static initialisation, so static initialisers in other source
// files must not rely on CanPlugin() being ready.
PluginDescriptor kCanPlugin = describe();

} // namespace

PluginDescriptor &CanPlugin()
{
    return kCanPlugin;
}

// Returns the record count that DsoAnalysis tests: zero or less means nothing to hand back,
// otherwise it reads that many codes and positions from cfg.
int32_t CanAnalysis(_PLUGINCFG *cfg)
{
    return RunAnalysis(kCanPlugin, *PluginObject<VoCan>(), cfg);
}

JX_DECODER_PLUGIN(kCanPlugin, VoCan, DISPLAY_NAME, QUICK_SET, STREAMS, CLEAR_DATA)
JX_DAZI_SDK_EXPORTS(GetPluginInfo)
