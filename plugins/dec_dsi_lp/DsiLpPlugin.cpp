// The MIPI DSI low-power decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_dsi_lp/DsiLpDecoder.h"
#include "plugins/dec_dsi_lp/cMipiDSIDlg.h"

#include "plugins/framework/dphy/DphyLpPlugin.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

namespace {

extern PluginDescriptor kDsiPlugin;
using DsiPluginDecoder = DphyPluginDecoder<DsiLpDecoder, kDsiPlugin>;

PluginDescriptor describe()
{
    PluginDescriptor d = DphyLpDescriptor("MIPI DSI", nullptr, &DphyDataConv<DsiPluginDecoder>);
    d.configDialog = &RunConfigDialog<cMipiDSIDlg>;
    return d;
}

PluginDescriptor kDsiPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kDsiPlugin, DsiPluginDecoder, QUICK_SET, STREAMS)
