// The PMBus decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_pmbus/AnalysisPM.h"
#include "plugins/dec_pmbus/PMBusLabels.h"
#include "plugins/dec_pmbus/PMBusSettings.h"
#include "plugins/dec_pmbus/PMDlg.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>

namespace {

// Same order as iChannelMap: index 0 is SCK, index 1 is SDA.
const char *const kLineNames[2] = {"SCK", "SDA"};

// LabelCodeOf first turns the host's value into a record code; if that is not valid, LabelOf is
// not called.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    return PMBus::LabelOf(cfg, label.code, text, size);
}

// Puts the mapped channel number before the line name, so SDA on channel 3 reads "3 SDA". A null
// or empty buffer, or an index other than 0 and 1, returns false with nothing written.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (!text || size <= 0 || index < 0 || index > 1)
        return false;
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], kLineNames[index]);
    return true;
}

// Binds the callbacks to the PMBus functions. The input count of 2 has to agree with kLineNames
// and the index check in channelName.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 2;
    d.secondary = 64;
    d.name = "PMBus";
    d.displayName = "PMBus";
    d.quickSetChannels = 2;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 50000000;
    d.columnTitles = &PMBus::ColumnTitles;
    d.columnWidths = &PMBus::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &PMBus::WriteDefaults;
    d.channelName = &channelName;
    d.dataConv = &dataConv;
    d.configDialog = &RunConfigDialog<PMDlg>;
    return d;
}

PluginDescriptor kPMBusPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kPMBusPlugin, AnalysisPM, DISPLAY_NAME, QUICK_SET)
