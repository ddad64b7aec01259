// The 8b/10b plug-in: its descriptor and the exports made from it. It draws nothing of its own:
// DrawIt and DrawItQ only answer success.
#include "plugins/dec_8b10b/C8b10bDlg.h"
#include "plugins/dec_8b10b/C8b10bLabels.h"
#include "plugins/dec_8b10b/C8b10bSettings.h"
#include "plugins/dec_8b10b/Vo8b10b.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <cstdio>

namespace {

// Returns false when there is no buffer to write to. An input out of range still succeeds, with an
// empty name, and is caught before iChannelMap is indexed. With one input on channel 3 the text is
// "3 DATA".
bool channelName(const _PLUGINCFG *cfg, int32_t input, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    const bool twoInputs = cfg->dwInputCount == 2;
    if (input < 0 || input >= (twoInputs ? 2 : 1)) {
        text[0] = 0;
        return true;
    }
    const char *name = twoInputs && input == 0 ? "SCK" : "DATA";
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[input], name);
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    // Agrees with the dwInputCount of 1 that WriteDefaults and the dialog store.
    d.inputs = 1;
    d.secondary = -1;
    d.name = "8b10b";
    d.displayName = "8b10b decoding";
    d.columnTitles = &C8b10b::ColumnTitles;
    d.columnWidths = &C8b10b::ColumnWidths;
    // The same four widths as ColumnWidths returns, in the order of ColumnTitles; a change to the
    // columns has to reach all three.
    d.widths = ColumnWidthList{70, 100, 70, 100};
    d.writeDefaults = &C8b10b::WriteDefaults;
    d.configDialog = &RunConfigDialog<C8b10bDlg>;
    d.dataConv = &C8b10b::LabelOf;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor k8b10bPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(k8b10bPlugin, C8b10b::Vo8b10b, DISPLAY_NAME, DRAWING)
