// The I2S decoder plug-in: its descriptor, its labels and channel names, its own row drawing,
// and the exports made from them.
#include "plugins/dec_i2s/CI2sDlg.h"
#include "plugins/dec_i2s/I2sSettings.h"
#include "plugins/dec_i2s/VoI2S.h"

#include "plugins/framework/audio/AudioPlayer.h"
#include "plugins/framework/audio/TimeRuler.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <QPainter>

#include <cstring>
#include <string>

namespace {

// Makes the text of one label. Depending on kCfgRecordList, value is either a record code itself
// or the address of a list whose first element is the count and whose codes follow. Returns 0 and
// leaves text untouched for an idle record, a null list or a count outside 1 to kMaxListedCodes.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    cfg->dwLabelStyle = 24;
    const bool list = cfg->dwFlags & kCfgRecordList;
    uint32_t header = uint32_t(value), word = uint32_t(value);
    if (list) {
        const uint32_t *codes = reinterpret_cast<const uint32_t *>(uintptr_t(value));
        if (!codes || codes[0] < 1 || codes[0] > kMaxListedCodes)
            return 0;
        // A list of {2, 0x06010000, 0x00123456} gives a right-channel header and the word
        // 0x123456. With a count of 1 there is no codes[2] to read, so the single code serves as
        // both.
        header = codes[1];
        word = codes[0] >= 2 ? codes[2] : codes[1];
    }
    // Only the header is tested, because the value of a wide word may itself have bit 30 set.
    if (header & VoI2S::kIdle)
        return 0;
    const int bits = int(I2s::kDataBitsField.get(cfg));
    const bool right = header & VoI2S::kRight;
    const char *prefix = right ? "R:" : "L:";
    const int colour = right ? I2s::RightColour(cfg) : I2s::LeftColour(cfg);
    char formatted[80];
    std::string label = prefix;
    if (bits > 16) {
        // A wide word: its header and its value arrive as one list; a single code (which the
        // decoder never makes) shows the prefix alone.
        if (list && (header & 0x04000000)) {
            FormatValueDefault(cfg->dwFlags, word, kRadixHex, bits, formatted, sizeof formatted);
            label += formatted;
        }
    } else {
        // The mask drops the record type and the channel flag above the 16 data bits: 0x02011234
        // is labelled "R:" followed by the value 0x1234.
        FormatValueDefault(cfg->dwFlags, header & 0xFFFF, kRadixHex, bits, formatted, sizeof formatted);
        label += formatted;
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, label);
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // The order matches the slots of iChannelMap as RunDecode reads them: 0 is SCK, 1 is WS and 2
    // is SD.
    static const char *const names[3] = {"SCK", "WS", "SD"};
    return FormatChannelName(cfg->iChannelMap, names, 3, index, text, size);
}

// The row: the waveform above, the ruler in the bottom 30 pixels of a row at least 60 high.
void drawRow(const _PLUGINCFG *cfg, const uint32_t *codes, const int64_t *positions, int64_t count,
             GraphicsList *list, const PluginRect &area, int64_t first, int64_t last)
{
    // DrawWaveform keeps the box height in the decoder object, so drawing changes state that
    // SampleToY and BoxHeight use afterwards.
    VoI2S &decoder = *PluginObject<VoI2S>();
    const int32_t height = area.bottom - area.top;
    const int32_t waveBottom = height >= 60 ? area.bottom - 30 : area.bottom;
    decoder.DrawWaveform(codes, positions, count, I2s::DataBits(cfg), list, area.left, area.top, area.right,
                         waveBottom, first, last);
    if (height >= 60)
        DrawTimeRuler(cfg, list, RulerBand{area.left, area.bottom - 30, area.right, area.bottom}, first, last);
}

// Draws into a graphics list from a temporary copy of the configuration. A null cfg is a request
// to empty the list, and the result is 1 on every path.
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
    // drawRow reads its codes and positions through this copy, so the copy may be freed only after
    // the row is drawn, and a return added in between would have to free it too.
    _PLUGINCFG *copy = CopyForDrawing(cfg, records);
    SampleScale::Instance().SetExact(int64_t(first), int64_t(last), rect->left, rect->right - rect->left);
    drawRow(copy, copy->pHostCodes, copy->pHostPositions, records, list, *rect, int64_t(first), int64_t(last));
    FreeDrawingCopy(copy);
    return 1;
}

// DrawIt draws the records of the last decode, which the decoder still holds.
int32_t drawIt(_PLUGINCFG *cfg, void *painter, const PluginRect *rect, uint64_t first, uint64_t last)
{
    if (!cfg || !painter || !rect)
        return 1;
    VoI2S &decoder = *PluginObject<VoI2S>();
    // No record count is passed in here, so it comes from the decoder's position store; it has to
    // describe the same records as cfg->pCodes and cfg->pPositions.
    const int64_t count = decoder.Positions().Count();
    return DrawIntoPainter(static_cast<QPainter *>(painter), rect->left, rect->right - rect->left, int64_t(first),
                           int64_t(last), [&](GraphicsList &list) {
                               drawRow(cfg, cfg->pCodes, cfg->pPositions, count, &list, *rect, int64_t(first),
                                       int64_t(last));
                           });
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    // Three inputs, in step with the three names in channelName and the three channels RunDecode
    // checks for.
    d.inputs = 3;
    d.secondary = -1;
    d.name = "I2S";
    // Titles and widths are both built from ReportColumns, so they have to change together.
    d.columnTitles = &I2s::ColumnTitles;
    d.columnWidths = &I2s::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &I2s::WriteDefaults;
    d.configDialog = &RunConfigDialog<CI2sDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    d.drawItQ = &drawItQ;
    d.drawIt = &drawIt;
    return d;
}

// Filled in by a function call during static initialisation, before the export line below hands it
// on.
PluginDescriptor kI2sPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kI2sPlugin, VoI2S, STREAMS, DRAWING)
JX_AUDIO_TEST_EXPORTS
