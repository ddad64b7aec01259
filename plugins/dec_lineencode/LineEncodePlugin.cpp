// The line encoding plug-in: its descriptor, channel name, the waveform of its level records
// (two or three levels by code) and the exports made from them. Its records have no labels and
// no report.
#include "plugins/dec_lineencode/EncodeDlg.h"
#include "plugins/dec_lineencode/LineEncodeSettings.h"
#include "plugins/dec_lineencode/VoEncode.h"

#include "plugins/framework/engines/linecode/LineWaveform.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <QPainter>

#include <cstdio>

namespace {

int32_t encodeDataConv(_PLUGINCFG *, uint64_t, char *text, int32_t size)
{
    return PutLabel(text, size, std::string());
}

// Only input 0 has a name. Other inputs get an empty text and still count as success; false means
// there is no buffer to write to.
bool encodeChannelName(const _PLUGINCFG *cfg, int32_t input, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    if (input != 0) {
        text[0] = 0;
        return true;
    }
    // Capture channel 5 gives "5 Data", cut to fit size and still terminated.
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[0], "Data");
    return true;
}

// Chooses the waveform's level count from the configured code: codes 5 to 9 (AMI to MLT-3) draw
// three levels, the others two.
LineCode::WaveStyle styleOf(const _PLUGINCFG *copy)
{
    LineCode::WaveStyle style;
    style.threeLevel = LineEncode::ThreeLevel(LineEncode::CodeOf(copy));
    style.leftEdge = false;
    return style;
}

int32_t encodeDrawItQ(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first, uint64_t last,
                      int32_t records)
{
    return LineCode::WaveformDrawItQ(cfg, list, rect, first, last, records, &styleOf);
}

// Draws straight from the encoder object's stores, so it shows whatever the latest run left there.
// A null argument draws nothing and returns 1.
int32_t encodeDrawIt(_PLUGINCFG *cfg, void *painter, const PluginRect *rect, uint64_t first, uint64_t last)
{
    if (!cfg || !painter || !rect)
        return 1;
    LineEncode::VoEncode &encoder = *PluginObject<LineEncode::VoEncode>();
    const uint32_t *codes = encoder.Codes().View();
    const int64_t *positions = encoder.Positions().View();
    // Record i is codes[i] at positions[i], so the smaller count keeps the reads within both
    // stores.
    const int64_t count = std::min(encoder.Codes().Count(), encoder.Positions().Count());
    // The lambda captures by reference, the views and count included.
    return DrawIntoPainter(static_cast<QPainter *>(painter), rect->left, rect->right - rect->left, int64_t(first),
                           int64_t(last), [&](GraphicsList &list) {
                               LineCode::AddWaveform(&list, *rect, codes, positions, count, int64_t(first),
                                                     int64_t(last), styleOf(cfg));
                           });
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    // One data input, matching the single name in encodeChannelName and the one channel RunDecode
    // checks.
    d.inputs = 1;
    d.secondary = 64;
    d.name = "Line Encoding";
    d.columnTitles = &LineEncode::ColumnTitles;
    d.writeDefaults = &LineEncode::WriteDefaults;
    d.configDialog = &RunConfigDialog<EncodeDlg>;
    d.dataConv = &encodeDataConv;
    d.channelName = &encodeChannelName;
    d.drawItQ = &encodeDrawItQ;
    d.drawIt = &encodeDrawIt;
    return d;
}

PluginDescriptor kLineEncodePlugin = describe();

} // namespace

// Binds the descriptor to VoEncode, the same class encodeDrawIt asks PluginObject for; change both
// together.
JX_DECODER_PLUGIN(kLineEncodePlugin, LineEncode::VoEncode, DRAWING)
