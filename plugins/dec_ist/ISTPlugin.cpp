// The IST Manchester plug-in: its descriptor and the exports made from it.
#include "plugins/dec_ist/ISTDlg.h"
#include "plugins/dec_ist/ISTLabels.h"
#include "plugins/dec_ist/ISTSettings.h"
#include "plugins/dec_ist/VoIST.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <cstdio>

namespace {

// Every input is named after the one line.
bool channelName(const _PLUGINCFG *cfg, int32_t, char *text, int32_t size)
{
    // A missing or empty buffer is refused before anything is written. Otherwise the name is the
    // mapped channel and the word, such as "3 OUTPUT", cut to fit the buffer.
    if (!text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "%d OUTPUT", cfg->iChannelMap[0]);
    return true;
}

PluginDescriptor describe()
{
    // Fields not assigned below keep what PluginDescriptor gives them.
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 1;
    d.secondary = -1;
    d.name = "IST";
    d.displayName = "IST Manchester";
    d.columnTitles = &Ist::ColumnTitles;
    d.columnWidths = &Ist::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Ist::WriteDefaults;
    d.configDialog = &RunConfigDialog<ISTDlg>;
    d.dataConv = &Ist::LabelOf;
    d.channelName = &channelName;
    return d;
}

// Filled by running describe when the module is loaded, so describe must not rely on objects that
// other source files initialise at run time.
PluginDescriptor kIstPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kIstPlugin, Ist::VoIST, DISPLAY_NAME)
