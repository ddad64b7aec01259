// The ULPI decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_ulpi/ULPIDlg.h"
#include "plugins/dec_ulpi/UlpiLabels.h"
#include "plugins/dec_ulpi/UlpiSettings.h"
#include "plugins/dec_ulpi/VoULPI.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"

namespace {

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // An input past the twelve has no role: its name is empty.
    return FormatChannelName(cfg->iChannelMap, Ulpi::kInputNames, Ulpi::kInputs, index, text, size);
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 12;
    d.secondary = 12;
    d.name = "ULPI";
    d.displayName = "ULPI";
    d.columnTitles = &Ulpi::ColumnTitles;
    d.columnWidths = &Ulpi::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    // Before the first decode: the ULPI-mode layout of the defaults.
    _PLUGINCFG defaults{};
    Ulpi::WriteDefaults(&defaults);
    d.widths.Assign(Ulpi::ColumnWidths(&defaults));
    d.writeDefaults = &Ulpi::WriteDefaults;
    d.configDialog = &RunConfigDialog<ULPIDlg>;
    d.dataConv = &Ulpi::DataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kUlpiPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kUlpiPlugin, VoULPI, DISPLAY_NAME)
