// The HDQ decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_hdq/HDQDlg.h"
#include "plugins/dec_hdq/HDQ_Analysis.h"
#include "plugins/dec_hdq/HdqLabels.h"
#include "plugins/dec_hdq/HdqSettings.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"

namespace {

bool hdqChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    return NamedInputChannelName(cfg, index, "HDQ", text, size);
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 1;
    d.secondary = 64;
    d.name = "HDQ";
    d.columnTitles = &Hdq::ColumnTitles;
    d.columnWidths = &Hdq::ColumnWidths;
    // The first widths until a decode leaves more than its leading position.
    d.widths = ColumnWidthList{80, 120, 80, 80, 80, 180, 188, 35, 110, 200, 160, 800};
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Hdq::WriteDefaults;
    d.configDialog = &RunConfigDialog<HDQDlg>;
    d.dataConv = &Hdq::LabelOf;
    d.channelName = &hdqChannelName;
    return d;
}

PluginDescriptor kHdqPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kHdqPlugin, HDQ_Analysis, STREAMS, SEARCH_PATTERN)
