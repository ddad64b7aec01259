// The humidity and temperature sensor decoder plug-in: its descriptor and the exports made from
// it.
#include "plugins/dec_htsensor/HTSensorDlg.h"
#include "plugins/dec_htsensor/HtSensorLabels.h"
#include "plugins/dec_htsensor/HtSensorSettings.h"
#include "plugins/dec_htsensor/VoHTSensor.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"

namespace {

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    return HtSensor::LabelOf(cfg, value, text, size);
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 1;
    d.secondary = 1;
    d.name = "HTSensor";
    d.displayName = "HTSensor";
    d.quickSetChannels = 1;
    d.quickSetThreshold = 1000;
    d.quickSetSampleRate = 500000;
    d.columnTitles = &HtSensor::ColumnTitles;
    d.columnWidths = &HtSensor::ColumnWidths;
    // Zeros until a decode has stored more than its leading position.
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &HtSensor::WriteDefaults;
    d.configDialog = &RunConfigDialog<HTSensorDlg>;
    d.dataConv = &dataConv;
    d.channelName = &DataChannelName;
    return d;
}

PluginDescriptor kHtSensorPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kHtSensorPlugin, VoHTSensor, DISPLAY_NAME, QUICK_SET, STREAMS)
