// The UNI/O decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_unio/CCUnioDlg.h"
#include "plugins/dec_unio/CCVoUnio.h"
#include "plugins/dec_unio/UnioLabels.h"
#include "plugins/dec_unio/UnioSettings.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"

namespace {

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    return Unio::LabelOf(cfg, uint32_t(value), text, size);
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    return NamedInputChannelName(cfg, index, "SCIO", text, size);
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 1;
    d.secondary = 64;
    d.name = "UNI/O";
    d.columnTitles = &Unio::ColumnTitles;
    d.columnWidths = &Unio::ColumnWidths;
    // The list the plug-in starts with: a layout of neither kind keeps it.
    _PLUGINCFG initial{};
    initial.dwSettings[0] = 0xF00;
    d.widths.Assign(Unio::ColumnWidths(&initial));
    d.writeDefaults = &Unio::WriteDefaults;
    d.configDialog = &RunConfigDialog<CCUnioDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kUnioPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kUnioPlugin, CCVoUnio, STREAMS)
