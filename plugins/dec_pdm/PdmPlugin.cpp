// The PDM decoder plug-in: its descriptor, its labels and channel names, its own row drawing,
// and the exports made from them.
#include "plugins/dec_pdm/PDMDlg.h"
#include "plugins/dec_pdm/PdmSettings.h"
#include "plugins/dec_pdm/VoPDM.h"

#include "plugins/framework/audio/AudioPlayer.h"
#include "plugins/framework/audio/TimeRuler.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <QPainter>

#include <cstring>
#include <string>

namespace {

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const uint32_t code = uint32_t(value);
    const uint32_t tag = code >> 28;
    if (tag != 1 && tag != 2) {
        cfg->dwLabelStyle = 0;
        return 0;
    }
    std::string label;
    if (cfg->dwFlags & Pdm::kNoPrefix) {
        // Without the prefix the bit goes after what the host's buffer already holds.
        if (text && size > 0)
            label.assign(text, strnlen(text, size_t(size)));
    } else {
        label = tag == 1 ? "L:" : "R:";
    }
    label += (code & 1) ? "1" : "0";
    SetPaletteLabel(cfg, tag == 1 ? Pdm::LeftColour(cfg) : Pdm::RightColour(cfg));
    return PutLabel(text, size, label);
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const names[2] = {"CLK", "DATA"};
    FormatChannelName(cfg->iChannelMap, names, 2, index, text, size);
    return true;
}

// The row: the waveform above, the ruler in the bottom 30 pixels of a row at least 60 high.
void drawRow(const _PLUGINCFG *cfg, const _PLUGINCFG *rulerCfg, const uint32_t *codes, const int64_t *positions,
             int64_t count, GraphicsList *list, const PluginRect &area, int64_t first, int64_t last)
{
    VoPDM &decoder = *PluginObject<VoPDM>();
    const int32_t height = area.bottom - area.top;
    const int32_t waveBottom = height >= 60 ? area.bottom - 30 : area.bottom;
    decoder.DrawWaveform(cfg, codes, positions, count, list, area.left, area.top, area.right, waveBottom, first,
                         last);
    if (height >= 60)
        DrawTimeRuler(rulerCfg, list, RulerBand{area.left, area.bottom - 30, area.right, area.bottom}, first, last);
}

int32_t drawItQ(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first, uint64_t last,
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
int32_t drawIt(_PLUGINCFG *cfg, void *painter, const PluginRect *rect, uint64_t first, uint64_t last)
{
    if (!cfg || !painter || !rect)
        return 1;
    VoPDM &decoder = *PluginObject<VoPDM>();
    const int64_t count = decoder.Positions().Count();
    return DrawIntoPainter(static_cast<QPainter *>(painter), rect->left, rect->right - rect->left, int64_t(first),
                           int64_t(last), [&](GraphicsList &list) {
                               drawRow(cfg, cfg, cfg->pCodes, cfg->pPositions, count, &list, *rect, int64_t(first),
                                       int64_t(last));
                           });
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 2;
    d.secondary = 2;
    d.name = "PDM";
    d.displayName = "PDM";
    d.quickSetChannels = 2;
    d.quickSetThreshold = 900;
    d.quickSetSampleRate = 50000000;
    d.columnTitles = &Pdm::ColumnTitles;
    d.columnWidths = &Pdm::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Pdm::WriteDefaults;
    d.configDialog = &RunConfigDialog<PDMDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    d.drawItQ = &drawItQ;
    d.drawIt = &drawIt;
    return d;
}

PluginDescriptor kPdmPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kPdmPlugin, VoPDM, DISPLAY_NAME, QUICK_SET, STREAMS, DRAWING)
JX_AUDIO_TEST_EXPORTS
