// The PROFIBUS DP/FDL decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_profibus/ProfiBusLabels.h"
#include "plugins/dec_profibus/ProfiBusSettings.h"
#include "plugins/dec_profibus/cJxProfiBusAnalysis.h"
#include "plugins/dec_profibus/cJxProfiBusDlg.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"

namespace {

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // The count of 1 passed below matches this array and the single input declared in describe();
    // change all three together.
    static const char *const kNames[1] = {"ProfiBus"};
    return FormatChannelName(cfg->iChannelMap, kNames, 1, index, text, size);
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 1;
    d.secondary = 64;
    d.name = "ProfiBus";
    d.displayName = "Profibus";
    d.quickSetChannels = 1;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 200000000;
    // The same titles are set again by writeReport through SetColumnName, so a renamed column has
    // to change in both places. The configuration is ignored because the titles do not depend on
    // any setting.
    d.columnTitles = [](const _PLUGINCFG *) { return std::vector<std::string>{"Frame", "Information"}; };
    // The host's column widths: a fixed table of the plug-in's.
    d.widths = ColumnWidthList{110, 500, 250, 400, 50, 180, 188, 35, 110, 200, 160, 800};
    d.writeDefaults = &ProfiBus::WriteDefaults;
    d.configDialog = &RunConfigDialog<cJxProfiBusDlg>;
    d.dataConv = &ProfiBus::LabelOf;
    d.channelName = &channelName;
    return d;
}

// Filled by a call at start-up, not as a constant, and defined ahead of the macro below, which
// takes it by name together with the analysis class.
PluginDescriptor kProfiBusPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kProfiBusPlugin, cJxProfiBusAnalysis, DISPLAY_NAME, QUICK_SET, SEARCH_PATTERN)
