// The Microchip SWI decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_mc_swi/MC_SWIDlg.h"
#include "plugins/dec_mc_swi/McSwiLabels.h"
#include "plugins/dec_mc_swi/McSwiSettings.h"
#include "plugins/dec_mc_swi/VoMC_SWI.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"

namespace {

// The value arrives as 64 bits but a record code has 32; the cast keeps the low half, which holds
// direction, kind, row and byte.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    return McSwi::LabelOf(cfg, uint32_t(value), text, size);
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    return NamedInputChannelName(cfg, index, "SWI", text, size);
}

// Titles, widths and conversions go in as function addresses, so their results are worked out when
// called, not while the descriptor is being built.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 1;
    d.secondary = 1;
    d.name = "MC_SWI";
    d.displayName = "Microchip SWI";
    d.quickSetChannels = 1;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 10000000;
    d.columnTitles = &McSwi::ColumnTitles;
    d.columnWidths = &McSwi::ColumnWidths;
    // Zeros until a decode has stored more than its two closing records' worth.
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &McSwi::WriteDefaults;
    d.configDialog = &RunConfigDialog<MC_SWIDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Built once by describe() during static initialization, then handed to the export macro below
// together with the decoder class.
PluginDescriptor kMcSwiPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kMcSwiPlugin, VoMC_SWI, DISPLAY_NAME, QUICK_SET, STREAMS)
