// The SDQ decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_sdq/SDQDlg.h"
#include "plugins/dec_sdq/SdqLabels.h"
#include "plugins/dec_sdq/SdqSettings.h"
#include "plugins/dec_sdq/VoSDQ.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"

namespace {

bool sdqChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    return NamedInputChannelName(cfg, index, "SDQ", text, size);
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 1;
    d.secondary = 1;
    d.name = "SDQ";
    d.displayName = "SDQ";
    d.quickSetChannels = 1;
    d.quickSetThreshold = 1400;
    d.quickSetSampleRate = 2000000000;
    d.columnTitles = &Sdq::ColumnTitles;
    // Its own table: a decode rewrites the model's entries and keeps the others.
    d.ownWidths = &Sdq::ColumnWidthTable;
    d.writeDefaults = &Sdq::WriteDefaults;
    d.configDialog = &RunConfigDialog<SDQDlg>;
    d.dataConv = &Sdq::LabelOf;
    d.channelName = &sdqChannelName;
    return d;
}

PluginDescriptor kSdqPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kSdqPlugin, VoSDQ, DISPLAY_NAME, QUICK_SET, STREAMS)
