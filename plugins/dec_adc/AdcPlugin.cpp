// The A/D converter plug-in: its descriptor and the exports made from it. Outside hosts get four
// streams: clocked positions and values (0, 1) and unclocked positions and values (3, 4).
#include "plugins/dec_adc/AdcCurves.h"
#include "plugins/dec_adc/AdcLabels.h"
#include "plugins/dec_adc/AdcSettings.h"
#include "plugins/dec_adc/JxADCAnalysis.h"
#include "plugins/dec_adc/JxADCDlg.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/PluginPause.h"
#include "plugins/framework/graphics/CurveRow.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

// Writes the mapped channel number and the input's name, so with the default settings input 2
// reads "2 DB0(LSB)". False means there is no buffer to write to; an input without a name is no
// failure and gives an empty text and true.
bool channelName(const _PLUGINCFG *cfg, int32_t input, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    const std::vector<std::string> names = Adc::ChannelNames(cfg);
    // The names follow the mode and the width, so this check comes before both lookups by input;
    // it also keeps the channel map index below 256.
    if (input < 0 || input >= int32_t(names.size()) || input >= 256) {
        text[0] = 0;
        return true;
    }
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[input], names[size_t(input)].c_str());
    return true;
}

// The values come with the host's call here, not from the decoder's stores as in adcDrawIt. The
// lambda draws from the block CurveRowDrawItQ passes to it, not from cfg.
int32_t adcDrawItQ(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first, uint64_t last,
                   int32_t records)
{
    return CurveRowDrawItQ(cfg, list, rect, first, last, HostRecords(cfg, records),
                           [](const _PLUGINCFG *copy, GraphicsList *l, const PluginRect &r, int64_t f, int64_t e,
                              int32_t n) { Adc::DrawCurve(copy, l, r, f, e, n); });
}

// DrawIt draws the pair the last decode published, which the decoder still holds.
int32_t adcDrawIt(_PLUGINCFG *cfg, void *painter, const PluginRect *rect, uint64_t first, uint64_t last)
{
    if (!cfg || !painter || !rect)
        return 1;
    Adc::CJxADCAnalysis &decoder = *PluginObject<Adc::CJxADCAnalysis>();
    // The store pointers go into a copy, so the caller's block keeps its own.
    _PLUGINCFG block = *cfg;
    block.pHostCodes = decoder.ValueStore(cfg).View();
    block.pHostPositions = decoder.PositionsOf(cfg).View();
    // A record needs both a value and a position, so the shorter store sets the count: 100 values
    // with 99 positions draw at most 99 records.
    const int64_t count = std::min(decoder.ValueStore(cfg).Count(), decoder.PositionsOf(cfg).Count());
    return DrawIntoPainter(static_cast<QPainter *>(painter), rect->left, rect->right - rect->left, int64_t(first),
                           int64_t(last), [&](GraphicsList &list) {
                               Adc::DrawCurve(&block, &list, *rect, int64_t(first), int64_t(last), count);
                           });
}

// Ties this plug-in's functions to the slots the shared export code calls. The 10 inputs match
// WriteDefaults: clock, chip select and eight data bits.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 10;
    d.secondary = 64;
    d.name = "A/D Converter";
    d.widths = ColumnWidthList{250, 300, 40, 40, 40, 40, 40, 40, 40};
    d.columnTitles = &Adc::ColumnTitles;
    d.writeDefaults = &Adc::WriteDefaults;
    d.configDialog = &RunConfigDialog<CJxADCDlg>;
    d.dataConv = &Adc::LabelOf;
    d.channelName = &channelName;
    d.drawItQ = &adcDrawItQ;
    d.drawIt = &adcDrawIt;
    return d;
}

PluginDescriptor kAdcPlugin = describe();

// The 8-byte streams carry int64_t positions and the 4-byte ones uint32_t values. Streams 3 and 4
// must stay the numbers that CJxADCAnalysis::BindHostStreams binds its unclocked stores to.
constexpr int32_t kStreams[4][2] = {{0, 8}, {1, 4}, {3, 8}, {4, 4}}; // stream, element bytes

} // namespace

JX_DECODER_PLUGIN(kAdcPlugin, Adc::CJxADCAnalysis, DRAWING, SEARCH_PATTERN)

JX_PLUGIN_EXPORT int32_t InitProc(void *, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!streams)
            return 0;
        // All four streams are declared before the first is cleared, whichever pair the mode will
        // fill later, because no settings block is at hand here.
        for (const auto &s : kStreams)
            streams->pfnDeclare(streams->user, s[0], s[1]);
        for (const auto &s : kStreams)
            streams->pfnClear(streams->user, s[0]);
        return 1;
    });
}

JX_PLUGIN_EXPORT int32_t DecodeProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideDecodeProc<Adc::CJxADCAnalysis>(cfg, streams); });
}

JX_PLUGIN_EXPORT int32_t ReportProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideReportProc<Adc::CJxADCAnalysis>(cfg, streams); });
}

JX_PAUSE_TEST_EXPORTS
