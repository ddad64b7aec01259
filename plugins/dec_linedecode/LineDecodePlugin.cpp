// The line decoding plug-in: its descriptor, labels, channel name, the waveform of its bit
// records and the exports made from them.
#include "plugins/dec_linedecode/DecodeDlg.h"
#include "plugins/dec_linedecode/LineDecodeSettings.h"
#include "plugins/dec_linedecode/VoDecode.h"

#include "plugins/framework/engines/linecode/LineCode.h"
#include "plugins/framework/engines/linecode/LineWaveform.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <QPainter>

#include <cstdio>

namespace {

// The label of a record; the label colours are the host's.
int32_t lineDataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    // The two special codes are tested ahead of the formatting below, whose 0xFF mask would show
    // them as ordinary byte values.
    if (label.code == LineCode::kUnknown)
        return PutLabel(text, size, "Unknown");
    if (label.code == LineCode::kNoData)
        return PutLabel(text, size, "No Data");
    char out[64];
    FormatValueDefault(cfg->dwFlags, label.code & 0xFF, cfg->dwRadix, 8, out, sizeof out);
    return PutLabel(text, size, out);
}

bool lineChannelName(const _PLUGINCFG *cfg, int32_t input, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    // The plug-in declares a single input; other indexes get an empty name and still count as
    // answered, while a missing buffer above returns false.
    if (input != 0) {
        text[0] = 0;
        return true;
    }
    // Channel 3 reads "3 Data"; snprintf cuts a longer text to the buffer and keeps the
    // terminating zero.
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[0], "Data");
    return true;
}

// Gives the default style whatever the configuration. lineDrawIt builds the same default itself,
// so a change of style has to be made in both for the two drawing paths to match.
LineCode::WaveStyle twoLevel(const _PLUGINCFG *)
{
    return LineCode::WaveStyle{};
}

int32_t lineDrawItQ(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first, uint64_t last,
                    int32_t records)
{
    return LineCode::WaveformDrawItQ(cfg, list, rect, first, last, records, &twoLevel);
}

// DrawIt draws the records of the last decode, which the decoder still holds.
int32_t lineDrawIt(_PLUGINCFG *cfg, void *painter, const PluginRect *rect, uint64_t first, uint64_t last)
{
    // Checked ahead of any use, since the rectangle is dereferenced and the painter cast below.
    if (!cfg || !painter || !rect)
        return 1;
    LineDecode::VoDecode &decoder = *PluginObject<LineDecode::VoDecode>();
    const uint32_t *codes = decoder.Codes().View();
    const int64_t *positions = decoder.Positions().View();
    // Codes and positions are parallel arrays; taking the smaller count keeps the drawing inside
    // both, so 5 codes with 4 positions draw 4 records.
    const int64_t count = std::min(decoder.Codes().Count(), decoder.Positions().Count());
    return DrawIntoPainter(static_cast<QPainter *>(painter), rect->left, rect->right - rect->left, int64_t(first),
                           int64_t(last), [&](GraphicsList &list) {
                               LineCode::AddWaveform(&list, *rect, codes, positions, count, int64_t(first),
                                                     int64_t(last), LineCode::WaveStyle{});
                           });
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 1;
    d.secondary = -1;
    d.name = "Line Decoding";
    d.columnTitles = &LineDecode::ColumnTitles;
    d.columnWidths = &LineDecode::ColumnWidths;
    d.widths = ColumnWidthList{100};
    d.writeDefaults = &LineDecode::WriteDefaults;
    d.configDialog = &RunConfigDialog<DecodeDlg>;
    d.dataConv = &lineDataConv;
    d.channelName = &lineChannelName;
    d.drawItQ = &lineDrawItQ;
    d.drawIt = &lineDrawIt;
    return d;
}

// Filled during static initialisation from describe(); the descriptor holds plain function
// addresses, so the callbacks keep no state of their own.
PluginDescriptor kLineDecodePlugin = describe();

} // namespace

// The decoder class named here has to be the one lineDrawIt asks PluginObject for, as that call
// reads the records of the last decode from it.
JX_DECODER_PLUGIN(kLineDecodePlugin, LineDecode::VoDecode, DRAWING)
