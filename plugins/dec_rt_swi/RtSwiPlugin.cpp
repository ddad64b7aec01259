// The RT SWI decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_rt_swi/RT_SWIDlg.h"
#include "plugins/dec_rt_swi/RtSwiLabels.h"
#include "plugins/dec_rt_swi/RtSwiSettings.h"
#include "plugins/dec_rt_swi/VoRT_SWI.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"

namespace {

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    return RtSwi::LabelOf(cfg, uint32_t(value), text, size);
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 1;
    d.secondary = 1;
    d.name = "RT_SWI";
    d.displayName = "RT_SWI";
    d.columnTitles = &RtSwi::ColumnTitles;
    d.columnWidths = &RtSwi::ColumnWidths;
    // Zeros until a decode has stored more than its leading position.
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &RtSwi::WriteDefaults;
    d.configDialog = &RunConfigDialog<RT_SWIDlg>;
    d.dataConv = &dataConv;
    d.channelName = &DataChannelName;
    return d;
}

PluginDescriptor kRtSwiPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kRtSwiPlugin, VoRT_SWI, DISPLAY_NAME, STREAMS)
