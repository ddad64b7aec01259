// The MIPI CSI low-power decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_csi_lp/CsiLpDecoder.h"
#include "plugins/dec_csi_lp/cMipiCSIDlg.h"

#include "plugins/framework/dphy/DphyChannelNames.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

namespace {

class CsiPluginDecoder;
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = Dphy::kInputs;
    d.secondary = -1;
    d.name = "MIPI CSI";
    d.displayName = "MIPI CSI(C/D-PHY LP)";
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
    d.configDialog = &RunConfigDialog<cMipiCSIDlg>;
    d.dataConv = &dataConv;
    d.channelName = &Dphy::ChannelName;
    return d;
}

PluginDescriptor kCsiPlugin = describe();

// The outside host's report also takes the widths of the layout it writes.
class CsiPluginDecoder : public CsiLpDecoder
{
public:
    void ReportRoutine(_PLUGINCFG *cfg) override
    {
        kCsiPlugin.widths.Assign(Dphy::ColumnWidths(cfg));
        CsiLpDecoder::ReportRoutine(cfg);
    }
};

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    return PluginObject<CsiPluginDecoder>()->DataConv(cfg, value, text, size);
}

} // namespace

JX_DECODER_PLUGIN(kCsiPlugin, CsiPluginDecoder, DISPLAY_NAME, QUICK_SET, STREAMS)
