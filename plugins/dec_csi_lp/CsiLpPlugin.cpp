// The MIPI CSI low-power decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_csi_lp/CsiLpDecoder.h"
#include "plugins/dec_csi_lp/cMipiCSIDlg.h"

#include "plugins/framework/dphy/DphyLpPlugin.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

namespace {

extern PluginDescriptor kCsiPlugin;
using CsiPluginDecoder = DphyPluginDecoder<CsiLpDecoder, kCsiPlugin>;

PluginDescriptor describe()
{
    PluginDescriptor d = DphyLpDescriptor("MIPI CSI", "MIPI CSI(C/D-PHY LP)", &DphyDataConv<CsiPluginDecoder>);
    d.configDialog = &RunConfigDialog<cMipiCSIDlg>;
    return d;
}

PluginDescriptor kCsiPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kCsiPlugin, CsiPluginDecoder, DISPLAY_NAME, QUICK_SET, STREAMS)
