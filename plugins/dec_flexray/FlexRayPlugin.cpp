// The FlexRay decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_flexray/FlexRayLabels.h"
#include "plugins/dec_flexray/FlexRaySettings.h"
#include "plugins/dec_flexray/cFRDecoder.h"
#include "plugins/dec_flexray/cJxDlgFlexRaySet.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

namespace {

// Collects the plug-in's fixed properties and the functions the framework calls for defaults,
// labels, dialog and channel names.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 2;
    d.secondary = -1;
    d.name = "FlexRay";
    d.quickSetChannels = 1;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 100000000;
    d.columnTitles = &FlexRay::ColumnTitles;
    d.columnWidths = &FlexRay::ColumnWidths;
    // These 17 widths repeat the list in FlexRay::ColumnWidths, so a change to one needs the same
    // change in the other, and the count has to match the report's columns.
    d.widths = ColumnWidthList{55, 70, 70, 70, 70, 40, 40, 40, 30, 40, 40, 40, 40, 70, 40, 120, 180};
    d.writeDefaults = &FlexRay::WriteDefaults;
    d.configDialog = &RunConfigDialog<cJxDlgFlexRaySet>;
    d.dataConv = &FlexRay::LabelOf;
    d.channelName = &FlexRay::ChannelNameOf;
    return d;
}

// Filled during static initialisation, before the exports below can use it.
PluginDescriptor kFlexRayPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kFlexRayPlugin, cFRDecoder, QUICK_SET, STREAMS)
