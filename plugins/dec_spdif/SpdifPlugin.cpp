// The S/PDIF decoder plug-in: its descriptor, labels and channel name, its own row drawing, and
// the exports made from them.
#include "plugins/dec_spdif/SpdifDecoder.h"
#include "plugins/dec_spdif/SpdifSettings.h"
#include "plugins/dec_spdif/cJxDlgSPDIFSet.h"

#include "plugins/framework/audio/AudioPlayer.h"
#include "plugins/framework/audio/TimeRuler.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <QPainter>

#include <cstdio>

namespace {

int32_t spdifDataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const int kind = PluginObject<SpdifDecoder>()->LabelText(cfg, value, text, size);
    if (kind >= 7) {
        cfg->dwLabelStyle = 0;
        return 0;
    }
    SetPaletteLabel(cfg, Spdif::ColourOf(cfg, kind));
    return 1;
}

bool spdifChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (index < 0 || index > 10 || !text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], Spdif::kNames[index]);
    return true;
}

// The row: the waveform above, the ruler in the bottom 30 pixels of a row at least 60 high.
void drawRow(_PLUGINCFG *cfg, const _PLUGINCFG *host, const uint32_t *codes, const int64_t *positions,
             int64_t count, GraphicsList *list, const PluginRect &area, int64_t first, int64_t last)
{
    SpdifDecoder &decoder = *PluginObject<SpdifDecoder>();
    const int32_t height = area.bottom - area.top;
    const int32_t waveBottom = height >= 60 ? area.bottom - 30 : area.bottom;
    decoder.DrawWaveform(cfg, codes, positions, count, list, area.left, area.top, area.right, waveBottom, first,
                         last);
    if (height >= 60)
        DrawTimeRuler(host, list, RulerBand{area.left, area.bottom - 30, area.right, area.bottom}, first, last);
}

int32_t spdifDrawItQ(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first, uint64_t last,
                     int32_t records)
{
    if (!cfg) {
        if (list)
            list->Clear();
        return 1;
    }
    if (!list || !rect)
        return 1;
    _PLUGINCFG *copy = CopyForDrawing(cfg, records);
    SampleScale::Instance().SetExact(int64_t(first), int64_t(last), rect->left, rect->right - rect->left);
    drawRow(copy, cfg, copy->pHostCodes, copy->pHostPositions, records, list, *rect, int64_t(first), int64_t(last));
    FreeDrawingCopy(copy);
    return 1;
}

// DrawIt draws the records of the last decode, which the decoder still holds.
int32_t spdifDrawIt(_PLUGINCFG *cfg, void *painter, const PluginRect *rect, uint64_t first, uint64_t last)
{
    if (!cfg || !painter || !rect)
        return 1;
    SpdifDecoder &decoder = *PluginObject<SpdifDecoder>();
    const int64_t count = decoder.Positions().Count();
    return DrawIntoPainter(static_cast<QPainter *>(painter), rect->left, rect->right - rect->left, int64_t(first),
                           int64_t(last), [&](GraphicsList &list) {
                               drawRow(cfg, cfg, cfg->pCodes, cfg->pPositions, count, &list, *rect, int64_t(first),
                                       int64_t(last));
                           });
}

PluginDescriptor describeSpdif()
{
    PluginDescriptor d;
    d.flags = kPluginFlagReportCallback | kPluginFlagStandard;
    d.inputs = 1;
    d.secondary = -1;
    d.name = "S/PDIF";
    d.quickSetChannels = 1;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 0;
    d.columnTitles = &Spdif::ColumnTitles;
    d.columnWidths = &Spdif::ColumnWidths;
    d.widths = ColumnWidthList{90, 90, 90, 90, 110, 90, 130, 90, 90, 300};
    d.writeDefaults = &Spdif::WriteDefaults;
    d.configDialog = &RunConfigDialog<cJxDlgSPDIFSet>;
    d.dataConv = &spdifDataConv;
    d.channelName = &spdifChannelName;
    d.drawItQ = &spdifDrawItQ;
    d.drawIt = &spdifDrawIt;
    return d;
}

PluginDescriptor kSpdifPlugin = describeSpdif();

} // namespace

JX_DECODER_PLUGIN(kSpdifPlugin, SpdifDecoder, QUICK_SET, STREAMS, DRAWING)
JX_AUDIO_TEST_EXPORTS
