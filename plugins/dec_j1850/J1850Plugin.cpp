// The SAE J1850 decoder plug-in (VPW and PWM): its descriptor and the exports made from it.
#include "plugins/dec_j1850/J1850Dlg.h"
#include "plugins/dec_j1850/J1850Labels.h"
#include "plugins/dec_j1850/J1850Settings.h"
#include "plugins/dec_j1850/VoJ1850.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"

namespace {

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    return J1850::LabelOf(cfg, label.code, text, size);
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 1;
    d.secondary = 64;
    d.name = "J1850";
    d.displayName = "SAE J1850";
    d.columnTitles = &J1850::ColumnTitles;
    d.columnWidths = &J1850::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kEveryDecode;
    // Until the first decode the host reads the widths of neither method.
    d.widths = ColumnWidthList{170, 250, 80, 250, 250, 80, 250};
    d.writeDefaults = &J1850::WriteDefaults;
    d.configDialog = &RunConfigDialog<J1850Dlg>;
    d.dataConv = &dataConv;
    d.channelName = &J1850::ChannelNameOf;
    return d;
}

PluginDescriptor kJ1850Plugin = describe();

} // namespace

JX_DECODER_PLUGIN(kJ1850Plugin, VoJ1850, DISPLAY_NAME, STREAMS)
