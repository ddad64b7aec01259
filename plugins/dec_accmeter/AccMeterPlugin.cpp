// The accelerometer plug-in: its descriptor and the exports made from it, with the curve view it
// draws itself.
#include "plugins/dec_accmeter/AccLabels.h"
#include "plugins/dec_accmeter/AccMeterAnalysis.h"
#include "plugins/dec_accmeter/AccSettings.h"
#include "plugins/dec_accmeter/VexorDlg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/graphics/CurveRow.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <QPainter>

#include <cstdio>

namespace {

// The order is that of iChannelMap, which the decode loop also reads as CS, CLK, SDI, SDO;
// changing one without the other would mislabel the channels.
const char *const kInputNames[Acc::kInputs] = {"CS", "CLK", "SDI", "SDO"};

// Fails only without a buffer to write to. An input out of range still succeeds, with an empty
// name, and never reaches the channel map.
bool accChannelName(const _PLUGINCFG *cfg, int32_t input, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    if (input < 0 || input >= Acc::kInputs) {
        text[0] = 0;
        return true;
    }
    std::snprintf(text, size_t(size), "%s %s", InputChannelLabel(cfg, cfg->iChannelMap[input]).c_str(), kInputNames[input]);
    return true;
}

void accConfigDialog(_PLUGINCFG *cfg)
{
    RunConfigDialog<CVexorDlg>(cfg);
    // The model or the scale may be different now, and both go into the curve file, so DrawCurve
    // must rebuild it even if the old one still exists. The request is raised however the dialog
    // was closed.
    Acc::CurveRebuildRequest = true;
}

int32_t accDrawItQ(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first, uint64_t last,
                   int32_t records)
{
    return CurveRowDrawItQ(cfg, list, rect, first, last, HostRecords(cfg, records),
                           [](_PLUGINCFG *copy, GraphicsList *l, const PluginRect &r, int64_t f, int64_t e, int32_t n) {
                               PluginObject<Acc::CAccMeterAnalysis>()->DrawCurve(copy, l, r, f, e, n);
                           });
}

int32_t accDrawIt(_PLUGINCFG *cfg, void *painter, const PluginRect *rect, uint64_t first, uint64_t last)
{
    if (!cfg || !painter || !rect)
        return 1;
    Acc::CAccMeterAnalysis &decoder = *PluginObject<Acc::CAccMeterAnalysis>();
    // Without both stores in the block the count is 0, and DrawCurve then returns before it draws
    // or builds a file.
    const int64_t count = cfg->pCodes && cfg->pPositions ? decoder.Codes().Count() : 0;
    return DrawIntoPainter(static_cast<QPainter *>(painter), rect->left, rect->right - rect->left, int64_t(first),
                           int64_t(last), [&](GraphicsList &list) {
                               decoder.DrawCurve(cfg, &list, *rect, int64_t(first), int64_t(last), count);
                           });
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = Acc::kInputs;
    d.secondary = -1;
    d.name = "AccMeter";
    d.quickSetChannels = 4;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 10000000;
    d.columnTitles = &Acc::ColumnTitles;
    d.wholeColumnTitles = true;
    d.clockTitle = "clock";
    d.columnWidths = &Acc::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    // Eleven widths for the widest layout, the plain report: read/write, M/S and address, then
    // eight data bytes. The advanced layout uses ten columns.
    d.widths = ColumnWidthList{100, 100, 100, 50, 50, 50, 50, 50, 50, 50, 50};
    d.writeDefaults = &Acc::WriteDefaults;
    d.configDialog = &accConfigDialog;
    d.dataConv = &Acc::LabelOf;
    d.channelName = &accChannelName;
    d.drawItQ = &accDrawItQ;
    d.drawIt = &accDrawIt;
    return d;
}

// Filled in while the plug-in loads, since describe() runs as this object's initialiser.
PluginDescriptor kAccMeterPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kAccMeterPlugin, Acc::CAccMeterAnalysis, QUICK_SET, STREAMS, DRAWING)
