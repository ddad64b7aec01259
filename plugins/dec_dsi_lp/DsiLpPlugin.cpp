// The MIPI DSI low-power decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_dsi_lp/DsiLpDecoder.h"
#include "plugins/dec_dsi_lp/cMipiDSIDlg.h"

#include "plugins/framework/dphy/DphyChannelNames.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

namespace {

class DsiPluginDecoder;
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = Dphy::kInputs;
    d.secondary = -1;
    d.name = "MIPI DSI";
    d.quickSetChannels = 2;
    d.quickSetThreshold = 600;
    d.quickSetSampleRate = 200000000;
    d.columnTitles = &Dphy::ColumnTitles;
    d.wholeColumnTitles = true;
    d.clockTitle = "clock";
    d.columnWidths = &Dphy::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.widths.Assign(Dphy::ColumnWidths(nullptr));
    d.writeDefaults = &Dphy::WriteDefaults;
    d.configDialog = &RunConfigDialog<cMipiDSIDlg>;
    d.dataConv = &dataConv;
    d.channelName = &Dphy::ChannelName;
    return d;
}

PluginDescriptor kDsiPlugin = describe();

// The outside host's report also takes the widths of the layout it writes.
class DsiPluginDecoder : public DsiLpDecoder
{
public:
    void ReportRoutine(_PLUGINCFG *cfg) override
    {
        kDsiPlugin.widths.Assign(Dphy::ColumnWidths(cfg));
        DsiLpDecoder::ReportRoutine(cfg);
    }
};

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    return PluginObject<DsiPluginDecoder>()->DataConv(cfg, value, text, size);
}

} // namespace

JX_DECODER_PLUGIN(kDsiPlugin, DsiPluginDecoder, QUICK_SET, STREAMS)
