// The Mini/Micro LED plug-in: its descriptor and the exports made from it, the quick set-up and
// the outside host's entries included.
#include "plugins/dec_miniled/MiniLEDDlg.h"
#include "plugins/dec_miniled/MiniLedLabels.h"
#include "plugins/dec_miniled/MiniLedSettings.h"
#include "plugins/dec_miniled/VoMiniLED.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <cstdio>

namespace {

bool miniLedChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const names[3] = {"DCLK", "LE", "Data"};
    if (!text || size <= 0 || index < 0 || index > 2)
        return false;
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], names[index]);
    return true;
}

PluginDescriptor describeMiniLed()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 3;
    d.secondary = 3;
    d.name = "Min-LED";
    d.displayName = "Mini/Micro LED";
    d.quickSetChannels = 3;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 200000000;
    d.columnTitles = &MiniLed::ColumnTitles;
    d.columnWidths = &MiniLed::ColumnWidths;
    // Zero until the first decode that gave records.
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &MiniLed::WriteDefaults;
    d.configDialog = &RunConfigDialog<MiniLEDDlg>;
    d.dataConv = &MiniLed::DataConv;
    d.channelName = &miniLedChannelName;
    return d;
}

PluginDescriptor kMiniLedPlugin = describeMiniLed();

} // namespace

JX_DECODER_PLUGIN(kMiniLedPlugin, VoMiniLED, DISPLAY_NAME, QUICK_SET, STREAMS)
