// The M-Bus decoder plug-in: its descriptor and the exports made from it, with the outside
// host's entries.
#include "plugins/dec_mbus/MBusLabels.h"
#include "plugins/dec_mbus/MBusSettings.h"
#include "plugins/dec_mbus/ProtocolDlg.h"
#include "plugins/dec_mbus/VoMBus.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"

namespace {

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    // The colours come from the table the last decode filled in the plug-in's decoder.
    return MBus::LabelOf(*PluginObject<VoMBus>(), cfg, value, text, size);
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const kNames[2] = {"Master", "Slave"};
    return FormatChannelName(cfg->iChannelMap, kNames, 2, index, text, size);
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 1;
    d.secondary = -1;
    d.name = "MBus";
    d.columnTitles = &MBus::ColumnTitles;
    d.columnWidths = &MBus::ColumnWidths;
    d.writeDefaults = &MBus::WriteDefaults;
    d.configDialog = &RunConfigDialog<ProtocolDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kMBusPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kMBusPlugin, VoMBus, NO_OPTIONS)

// The outside host's entries. ReportProc reads back what DecodeProc left in the host's streams:
// a host that cannot be read from gets no report and 0.
JX_PLUGIN_EXPORT int32_t InitProc(void *, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideInitProc(streams); });
}
JX_PLUGIN_EXPORT int32_t DecodeProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideDecodeProc<VoMBus>(cfg, streams); });
}
JX_PLUGIN_EXPORT int32_t ReportProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!streams || !streams->pfnGet)
            return 0;
        return OutsideReportProc<VoMBus>(cfg, streams);
    });
}
