// The TC6 decoder plug-in: its descriptor and the exports made from it. Outside hosts get four
// streams: display positions and codes (0, 1) and report positions and codes (3, 4).
#include "plugins/dec_oatc6/Oatc6Dlg.h"
#include "plugins/dec_oatc6/Oatc6Labels.h"
#include "plugins/dec_oatc6/Oatc6Settings.h"
#include "plugins/dec_oatc6/VoOATC6.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"

namespace {

// Names an input by its index through the channel map; the order of names has to match
// iChannelMap, which is CLK, CS, SDI, SDO.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const names[4] = {"CLK", "CS", "SDI", "SDO"};
    return FormatChannelName(cfg->iChannelMap, names, 4, index, text, size);
}

// Collects what the exports reach through the descriptor: column layout and defaults from
// Oatc6Settings, labels from DataConv and the settings dialog from COATC6Dlg.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 4;
    d.secondary = 64;
    d.name = "OATC6";
    d.displayName = "OATC6 over SPI";
    d.quickSetChannels = 4;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 200000000;
    d.columnTitles = &Oatc6::ColumnTitles;
    d.columnWidths = &Oatc6::ColumnWidths;
    d.writeDefaults = &Oatc6::WriteDefaults;
    d.configDialog = &RunConfigDialog<COATC6Dlg>;
    d.dataConv = &Oatc6::DataConv;
    d.channelName = &channelName;
    return d;
}

// Built once, when the library's statics are initialised.
PluginDescriptor kOatc6Plugin = describe();

// The widths follow the data: 8 bytes for a 64-bit position, 4 for a 32-bit code. Number 2 is not
// declared.
constexpr int32_t kStreams[4][2] = {{0, 8}, {1, 4}, {3, 8}, {4, 4}}; // stream, element bytes

} // namespace

JX_DECODER_PLUGIN(kOatc6Plugin, VoOATC6, DISPLAY_NAME, QUICK_SET)

JX_PLUGIN_EXPORT int32_t InitProc(void *, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!streams)
            return 0;
        // All four streams are declared before the first is cleared; without a host table the
        // result is 0.
        for (const auto &s : kStreams)
            streams->pfnDeclare(streams->user, s[0], s[1]);
        for (const auto &s : kStreams)
            streams->pfnClear(streams->user, s[0]);
        return 1;
    });
}

JX_PLUGIN_EXPORT int32_t DecodeProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideDecodeProc<VoOATC6>(cfg, streams); });
}

JX_PLUGIN_EXPORT int32_t ReportProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideReportProc<VoOATC6>(cfg, streams); });
}
