// The SGPIO plug-in: its descriptor and the exports made from it, the outside-host entries
// included.
#include "plugins/dec_sgpio/SgpioDlg.h"
#include "plugins/dec_sgpio/SgpioLabels.h"
#include "plugins/dec_sgpio/SgpioSettings.h"
#include "plugins/dec_sgpio/VoSGPIO.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <cstdio>

namespace {

bool channelName(const _PLUGINCFG *cfg, int32_t input, char *text, int32_t size)
{
    static const char *const kNames[] = {"Clk", "Load", "DO", "DI"};
    if (!text || size <= 0)
        return false;
    if (input < 0 || input > 3) {
        text[0] = 0;
        return true;
    }
    const char *name = kNames[input];
    // With SDataIn alone its channel is the first data word.
    if (input == 2 && ((cfg->dwSettings[Sgpio::kRangeWord] >> 8) & 3) == 2)
        name = "DI";
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[input], name);
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 4;
    d.secondary = -1;
    d.name = "SGPIO";
    d.columnTitles = &Sgpio::ColumnTitles;
    d.columnWidths = &Sgpio::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Sgpio::WriteDefaults;
    d.configDialog = &RunConfigDialog<SgpioDlg>;
    d.dataConv = &Sgpio::LabelOf;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kSgpioPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kSgpioPlugin, Sgpio::VoSGPIO, STREAMS)
