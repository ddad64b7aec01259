// The PS/2 plug-in: its descriptor and the exports made from it, the outside-host entries
// included.
#include "plugins/dec_ps2/PS2Dlg.h"
#include "plugins/dec_ps2/PS2_Analysis.h"
#include "plugins/dec_ps2/Ps2Labels.h"
#include "plugins/dec_ps2/Ps2Settings.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <cstdio>

namespace {

// Writes the mapped channel number and the signal's role, such as "3 Clock" when input 0 is mapped
// to channel 3. An input other than 0 or 1 leaves an empty string and returns false; a null or
// zero-sized buffer is not touched.
bool channelName(const _PLUGINCFG *cfg, int32_t input, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    if (input != 0 && input != 1) {
        text[0] = 0;
        return false;
    }
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[input], input == 0 ? "Clock" : "Data");
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 2;
    d.secondary = -1;
    d.name = "PS/2";
    d.columnTitles = &Ps2::ColumnTitles;
    d.columnWidths = &Ps2::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Ps2::WriteDefaults;
    d.configDialog = &RunConfigDialog<PS2Dlg>;
    d.dataConv = &Ps2::LabelOf;
    d.channelName = &channelName;
    return d;
}

// Filled by a call during static initialisation. The unnamed namespace keeps it local to this
// source file, so the export macro has to stay here too.
PluginDescriptor kPs2Plugin = describe();

} // namespace

JX_DECODER_PLUGIN(kPs2Plugin, Ps2::PS2_Analysis, STREAMS)
