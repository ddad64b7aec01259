// The quadrature encoder decoder plug-in: its descriptor, labels, channel names, its plot and the
// exports made from them.
#include "plugins/dec_qei/QeiSettings.h"
#include "plugins/dec_qei/cJxQEIAnalysis.h"
#include "plugins/dec_qei/cSetQEIDlg.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/graphics/CurveRow.h"

#include <QPainter>

#include <string>

namespace {

using namespace Qei;

// Builds the label for the record or record pair at one position. With 400 pulses per rotation and
// a rate of 1,600,000, count record 0x80000001 with a period of 1000 samples reads "0.225/60".
int32_t qeiDataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    cfg->dwLabelStyle = 24;
    const LabelCode listed = LabelCodeOf(cfg, value);
    if (!listed.valid)
        return NoLabel(text, size);
    // Entry 1 is the count record and entry 2 its period, the order in which the decoder's index
    // pass appends them. If either text is empty the whole label is empty, so no lone slash
    // appears.
    if (listed.count >= 2) {
        // A count record and its period at one position: the angle and the speed.
        const uint32_t *list = RecordListOf<uint32_t>(cfg, value);
        const std::string angle = AngleText(list[1] & kMaxPeriod, cfg), speed = SpeedText(int32_t(list[2]), cfg);
        SetPaletteLabel(cfg, AngleColour(cfg), 24);
        return PutLabel(text, size, angle.empty() || speed.empty() ? std::string() : angle + "/" + speed);
    }
    const uint32_t code = listed.code;
    if (code == uint32_t(kLeading) || code == 0xFFFFFFFEu)
        return NoLabel(text, size);
    // The index pulse's code is 0, which has no speed, so it must be caught before the speed label
    // below or its text would be empty.
    if (code == uint32_t(kIndexPulse)) {
        SetPaletteLabel(cfg, AngleColour(cfg), 24);
        return PutLabel(text, size, "0/0");
    }
    // What remains is read as signed: a period is positive, while a count record met alone turns
    // negative and so gets an empty text.
    SetPaletteLabel(cfg, SpeedColour(cfg), 24);
    return PutLabel(text, size, SpeedText(int32_t(code), cfg));
}

bool qeiChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // The names stand in the order of the Input enum, which also indexes iChannelMap.
    static const char *const names[3] = {"QEA", "QEB", "INDX"};
    return FormatChannelName(cfg->iChannelMap, names, 3, index, text, size);
}

int32_t qeiDrawItQ(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first, uint64_t last,
                   int32_t records)
{
    // Draw reads the records through the host pointers in the block it is given, but it also
    // returns at once when the decoder's own stores are empty.
    return CurveRowDrawItQ(cfg, list, rect, first, last, records,
                           [](const _PLUGINCFG *copy, GraphicsList *l, const PluginRect &r, int64_t f, int64_t e,
                              int32_t n) { PluginObject<cJxQEIAnalysis>()->Draw(copy, l, r, f, e, n); });
}

// DrawIt draws the records of the last decode, which the decoder still holds.
int32_t qeiDrawIt(_PLUGINCFG *cfg, void *painter, const PluginRect *rect, uint64_t first, uint64_t last)
{
    if (!cfg || !painter || !rect)
        return 1;
    cJxQEIAnalysis &decoder = *PluginObject<cJxQEIAnalysis>();
    // A copy takes the decoder's views in place of the host's record pointers, so the caller's
    // block stays as it was.
    _PLUGINCFG block = *cfg;
    block.pHostCodes = decoder.Codes().View();
    block.pHostPositions = decoder.Positions().View();
    const int64_t count = decoder.PublishedCount();
    return DrawIntoPainter(static_cast<QPainter *>(painter), rect->left, rect->right - rect->left, int64_t(first),
                           int64_t(last), [&](GraphicsList &list) {
                               // The lambda refers to locals of this function, so it may be called
                               // only while DrawIntoPainter runs.
                               decoder.Draw(&block, &list, *rect, int64_t(first), int64_t(last), count);
                           });
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    // Three inputs whatever the mode; plain mode decodes the first two alone.
    d.inputs = 3;
    d.secondary = 3;
    d.name = "QEI";
    d.columnTitles = &ColumnTitles;
    d.ownWidths = &ColumnWidthTable;
    d.writeDefaults = &WriteDefaults;
    d.configDialog = &RunConfigDialog<cSetQEIDlg>;
    d.dataConv = &qeiDataConv;
    d.channelName = &qeiChannelName;
    d.drawItQ = &qeiDrawItQ;
    d.drawIt = &qeiDrawIt;
    return d;
}

// Filled by a call while this file's statics are initialised, so another file's static initialiser
// must not rely on it.
PluginDescriptor kQeiPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kQeiPlugin, cJxQEIAnalysis, STREAMS, DRAWING, SEARCH_PATTERN)
