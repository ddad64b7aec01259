// The four information columns between the label area and the waveform rectangle.
#include "apps/mixscope/waveform/paint/WaveformPainters.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSearch.h"
#include "apps/mixscope/files/export/BusValueFormat.h"
#include "apps/mixscope/services/lists/ProtocolTriggerNames.h"
#include "apps/mixscope/waveform/paint/PaintPictures.h"
#include "apps/mixscope/widgets/WaveformPalette.h"
#include "common/triggers/LaTrigRecord.h"
#include "core/format/DataValueFormat.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

#include <vector>

namespace jx::waveform {

namespace {

// Fills the channel, value, trigger and activity columns with one entry per visible label row, or
// one per channel where a label is expanded. The four painters share one walk over the labels,
// which applies the scroll position and skips rows out of sight, and they take a row's channels
// from LabelChannels. Text goes to the second painter, whose font is saved and restored around the
// work. The value column reads the capture entry at the selected cursor, the trigger column a
// table of per-channel condition codes built once per paint, and the activity column four bit
// masks of levels seen.
constexpr int kLeftCentre = Qt::AlignLeft | Qt::AlignVCenter;

// One visible label row of the columns' walk.
struct VisibleRow {
    // k is the index into the scene's labels, and top is the row's first y in painter coordinates.
    // top can lie above the waveform rectangle for a row that is partly scrolled out.
    int k;
    int top;
};

template <typename Fn>
void ForEachVisibleRow(const WaveformScene &scene, Fn fn)
{
    const int Wh = scene.waveform.height();
    // y is relative to the waveform's top and starts above it by the scroll amount. With a scroll
    // of 50 and labels 30 high, label 0 spans -50 to -20 and is skipped, while label 1 starts at
    // -19 and is visited because its lower part shows.
    int y = -scene.labelScroll;
    // The walk is bounded by both the label count and the table size, and it ends at the first row
    // that starts below the rectangle.
    for (int k = 0; k < scene.labelCount && k < scene.labelTableSize && y < Wh; ++k) {
        const CHINFO &label = scene.labels[k];
        if (y + label.iHeight >= 0)
            fn(VisibleRow{k, scene.waveform.top() + y});
        // Rows are one pixel further apart than their height. Leaving this out would shift each
        // following row by one more pixel.
        y += label.iHeight + 1;
    }
}

// Member rows of an expanded label: the height s of each member and the top part t.
struct Members {
    // shown says whether the members are to be drawn one by one. When it is false, s and t may
    // still hold computed heights.
    bool shown = false;
    int s = 0, t = 0;
};

Members MembersOf(const WaveformScene &scene, const CHINFO &label, int k, int32_t n, const QFontMetrics &fm)
{
    Members m;
    if (!(label.uiFlags & kChFlagExpanded) || !IsRowExpandable(scene, k) || n <= 0)
        return m;
    // The height less 2 is shared by n members and the label's own top part, which also gets the
    // remainder. A height of 104 with 4 members gives s = 102 / 5 = 20 and t = 104 - 80 - 2 = 22.
    m.s = (label.iHeight - 2) / (n + 1);
    m.t = label.iHeight - n * m.s - 2;
    // Members are listed only if a line of text is lower than a member row. Otherwise the callers
    // draw the label as if it were collapsed.
    m.shown = fm.height() < m.s;
    return m;
}

QRect MemberRect(const QRect &col, int top, const Members &m, int j)
{
    // A QRect built from two points includes both corners, hence the -1 at the bottom, which keeps
    // neighbouring members from overlapping.
    return QRect(QPoint(col.left() + 2, top + m.t + j * m.s), QPoint(col.right() + 2, top + m.t + (j + 1) * m.s - 1));
}

// Port name of channel c for a mapped label, else empty.
QString MappedName(const WaveformScene &scene, const CHINFO &label, int c)
{
    if (scene.mappedNames.isEmpty() || !(label.uiFlags & kChFlagMapped))
        return QString();
    // mappedNames starts at channel mappedFirst, so the index is checked against that window
    // before it is used.
    if (c < scene.mappedFirst || c >= scene.mappedFirst + scene.mappedNames.size())
        return QString();
    return scene.mappedNames[c - scene.mappedFirst];
}

QString ChannelName(const WaveformScene &scene, const CHINFO &label, int c)
{
    const QString mapped = MappedName(scene, label, c);
    return mapped.isEmpty() ? ChannelNumberText(c) : mapped;
}

// Entry in force at the selected cursor (the capture must have entries).
uint64_t EntryAtCursor(const WaveformScene &scene)
{
    // Without cursors time 0 is used. scene.lists is dereferenced without a check, so callers test
    // it first.
    const uint64_t t = scene.cursors ? uint64_t(scene.cursors->i64Position[scene.selectedCursor]) : 0;
    return jx::data::EntryInForce(*scene.lists, t);
}

} // namespace

QString ChannelRowText(const WaveformScene &scene, const CHINFO &label, const int32_t *list, int32_t count)
{
    if (!list || count <= 0)
        return QString();
    // Group and decode labels whose channels go up or down in steps of one are shortened to a
    // range, last channel first: channels 0, 1, 2, 3 give the number texts of 3 and 0 with a colon
    // between. This form uses numbers even where mapped names exist.
    if ((label.iType == kLabelGroup || label.iType == kLabelDecode) && count > 1) {
        const int step = list[1] - list[0];
        // For two channels this test alone decides. Longer lists must keep the same step
        // throughout, so 0, 1, 3 is listed channel by channel.
        bool run = step == 1 || step == -1;
        for (int32_t j = 2; run && j < count; ++j)
            run = list[j] - list[j - 1] == step;
        if (run)
            return QStringLiteral("%1:%2").arg(ChannelNumberText(list[count - 1]), ChannelNumberText(list[0]));
    }
    QStringList names;
    // Names are listed from the end of the list, the same direction as the range form above.
    for (int32_t j = count - 1; j >= 0; --j) {
        // With a stacked scope, ids from 8192 up are shown one higher, so 8192 is named as 8193.
        // Only the text changes, not the id.
        const int c = list[j] > 8191 && scene.dsoStack ? list[j] + 1 : list[j];
        names << ChannelName(scene, label, c);
    }
    return names.join(QLatin1Char(','));
}

void TriggerConditionCodes(const jx::triggers::LaTrigRecord &record, bool podBMapping, int codes[128])
{
    auto bit = [](const jx::triggers::ChannelMask128 &m, int i) {
        // The 128 bits are kept in two 64-bit halves, so bit 70 is bit 6 of the high half.
        return int(((i < 64 ? m.low >> i : m.high >> (i - 64)) & 1));
    };
    // The table is filled with 2, don't care, because the shifted mapping below never writes
    // entries 0 to 3.
    for (int i = 0; i < 128; ++i)
        codes[i] = 2;
    for (int i = 0; i < 128; ++i) {
        // A channel whose care bit is set gets its level, 0 or 1. Otherwise the code is 2 plus 1
        // for rise plus 2 for fall: 2 is don't care, 3 rise, 4 fall and 5 either edge.
        // TriggerRowText and TriggerIcon rely on this numbering.
        const int code = bit(record.levelCare[0], i) ? bit(record.levelValue[0], i)
                                                      : 2 + bit(record.levelRise[0], i) + 2 * bit(record.levelFall[0], i);
        // With the mapping on, the record's bit i describes channel i + 4. Its last four bits
        // would land past the table and are dropped.
        if (!podBMapping)
            codes[i] = code;
        else if (i + 4 < 128)
            codes[i + 4] = code;
    }
}

QString TriggerRowText(const int codes[128], const CHINFO &label, const int32_t *list, int32_t count, bool *edgeIcons)
{
    *edgeIcons = false;
    bool dontCare = false;
    for (int32_t j = 0; j < count; ++j) {
        // Channels past the record's 128 have no condition: they end the look-up.
        if (list[j] < 0 || list[j] >= 128)
            return QString();
        *edgeIcons |= codes[list[j]] > 2;
        dontCare |= codes[list[j]] == 2;
    }
    // One edge among the channels is enough to give up the text form: the caller then draws an
    // icon for every channel of the row.
    if (*edgeIcons || count <= 0)
        return QString();
    // A number cannot express a don't care, so one such channel turns the whole row into
    // characters: codes 1, 0, 2 give 10Xb. A single channel gets no b suffix.
    if (dontCare) {
        QString text;
        for (int32_t j = 0; j < count; ++j)
            text += codes[list[j]] == 0 ? QLatin1Char('0') : codes[list[j]] == 1 ? QLatin1Char('1') : QLatin1Char('X');
        return count > 1 ? text + QLatin1Char('b') : text;
    }
    // With only 0 and 1 left the codes form a value, packed with list position j as bit j and
    // rounded up to whole bytes. Codes 1, 0, 1 give the byte 5, which is then written in the
    // label's own number format.
    std::vector<uint8_t> buf(size_t((count + 7) / 8), 0);
    for (int32_t j = 0; j < count; ++j)
        if (codes[list[j]] == 1)
            buf[size_t(j / 8)] |= uint8_t(1u << (j % 8));
    return jx::files::FormatBusValue({buf.data(), int(buf.size()), count}, int(label.uiValueType));
}

void DrawChannelColumn(QPainter &, QPainter &B, const WaveformScene &scene)
{
    const QFont old = B.font();
    B.setFont(QFont(QStringLiteral("Courier New"), 9));
    const QFontMetrics fm(B.font());
    const QRect &col = scene.column[kColumnChannel];
    ForEachVisibleRow(scene, [&](VisibleRow row) {
        const CHINFO &label = scene.labels[row.k];
        int32_t n = 0;
        const int32_t *list = LabelChannels(scene, row.k, &n);
        // The label's colour is the default for its text. In expanded rows expandedColour replaces
        // it by one colour per channel.
        B.setPen(PaletteColour(int(label.uiColor)));
        const Members m = MembersOf(scene, label, row.k, n, fm);
        if (m.shown) {
            for (int32_t j = 0; j < n; ++j) {
                const int c = list[j];
                if (scene.expandedColour)
                    B.setPen(PaletteColour(ChannelColourIndex(c)));
                QString text = MappedName(scene, label, c);
                if (text.isEmpty() && label.iType == kLabelDecode && scene.decodeInputName) {
                    const QString input = scene.decodeInputName(row.k, j);
                    // A decoder input without a name is left out, but its slot stays empty,
                    // because the position depends on j and not on how many were drawn.
                    if (input.isEmpty())
                        continue;
                    text = input + QLatin1Char('-') + ChannelNumberText(c);
                } else if (text.isEmpty()) {
                    text = ChannelNumberText(c);
                }
                B.drawText(MemberRect(col, row.top, m, j), kLeftCentre, text);
            }
            return;
        }
        // Reached for collapsed labels and for expanded ones whose member rows are too low for the
        // font.
        B.drawText(QRect(QPoint(col.left() + 2, row.top), QPoint(col.right() + 2, row.top + label.iHeight - 1)),
                   kLeftCentre, ChannelRowText(scene, label, list, n));
    });
    B.setFont(old);
}

void DrawValueColumn(QPainter &, QPainter &B, const WaveformScene &scene)
{
    // EntryAtCursor and Sample below need a capture with at least one entry, so nothing may be
    // read before this test.
    if (scene.dataBusy || !scene.lists || scene.lists->EntryCount() == 0)
        return;
    const QFont old = B.font();
    B.setFont(QFont(QStringLiteral("Courier New"), 9));
    const QFontMetrics fm(B.font());
    // The values belong to the selected cursor, so the whole column takes that cursor's colour
    // instead of the labels' own.
    B.setPen(PaletteColour(CursorColourIndex(scene.selectedCursor)));
    const QRect &col = scene.column[kColumnValue];
    const CaptureLists &lists = *scene.lists;
    // Looked up once, so all rows show the same capture entry.
    const uint64_t e = EntryAtCursor(scene);
    const int w = lists.m_u16SampleBytes;
    const uint8_t *sample = lists.Sample(e);
    ForEachVisibleRow(scene, [&](VisibleRow row) {
        const CHINFO &label = scene.labels[row.k];
        int32_t n = 0;
        const int32_t *list = LabelChannels(scene, row.k, &n);
        // Decode and analog values come with their rows' painters; digital labels read the entry.
        if (label.iType == kLabelDecode || label.iType == kLabelExtScope || label.iType == kLabelScope || !list)
            return;
        bool connected = true;
        std::vector<uint8_t> buf(size_t((n + 7) / 8), 0);
        for (int32_t j = 0; j < n; ++j) {
            const int c = list[j];
            // One channel on an unconnected pod is enough to suppress the label's combined value
            // further down. Its connected members can still be drawn.
            connected &= IsPodConnected(scene, c);
            // Channel c is bit c % 8 of byte c / 8, so channel 10 is bit 2 of byte 1. Channels
            // past the sample's bytes are not read and count as 0. List position j becomes bit j
            // of the value.
            if (c >= 0 && c < 8 * w && ((sample[c / 8] >> (c % 8)) & 1))
                buf[size_t(j / 8)] |= uint8_t(1u << (j % 8));
        }
        const QString text = jx::files::FormatBusValue({buf.data(), int(buf.size()), n}, int(label.uiValueType));
        const Members m = MembersOf(scene, label, row.k, n, fm);
        int height = label.iHeight;
        if (m.shown) {
            for (int32_t j = 0; j < n; ++j) {
                const int c = list[j];
                if (IsPodConnected(scene, c) && IsChannelCaptured(scene, c))
                    B.drawText(MemberRect(col, row.top, m, j), kLeftCentre,
                               lists.Level(e, uint32_t(c)) ? QStringLiteral("1") : QStringLiteral("0"));
            }
            // With members shown, the combined value moves into the top part so that it does not
            // overlap them.
            height = m.t;
        }
        if (connected)
            B.drawText(QRect(QPoint(col.left() + 2, row.top), QPoint(col.right() + 2, row.top + height - 1)),
                       kLeftCentre, text);
    });
    B.setFont(old);
}

void DrawTriggerColumn(QPainter &, QPainter &B, const WaveformScene &scene)
{
    if (scene.paMode || !scene.hasOwner || !scene.trigRecord)
        return;
    const QFont old = B.font();
    B.setFont(QFont(QStringLiteral("Courier New"), 9));
    B.setPen(Qt::white);
    const QRect &col = scene.column[kColumnTrigger];
    // Trigger types other than 0 and 2 have no per-channel conditions to show. Their name is
    // centred once over the whole column, and the label rows are not walked.
    if (scene.trigType != 0 && scene.trigType != 2) {
        B.setFont(QFont(QStringLiteral("Arial"), 9));
        QStringList names = ProtocolTriggerNames();
        // The list may hold the entry under either of two spellings. The one found is the text to
        // be replaced by the scene's own name, and with neither present the names stay as they
        // are.
        const QString from = names.contains(QStringLiteral("MII/RMII")) ? QStringLiteral("MII/RMII")
                           : names.contains(QStringLiteral("MII/RMII/RGMII")) ? QStringLiteral("MII/RMII/RGMII")
                                                                               : QString();
        if (!from.isEmpty() && !scene.miiName.isEmpty())
            for (QString &name : names)
                name.replace(from, scene.miiName);
        // trigType indexes the name list directly, so a type past its end draws nothing.
        if (scene.trigType >= 0 && scene.trigType < names.size())
            B.drawText(col, Qt::AlignCenter, names[scene.trigType]);
        B.setFont(old);
        return;
    }
    int codes[128];
    // The codes depend on the trigger record and not on the label, so one table serves all rows of
    // the walk.
    TriggerConditionCodes(*scene.trigRecord, scene.podBMapping, codes);
    const QFontMetrics fm(B.font());
    ForEachVisibleRow(scene, [&](VisibleRow row) {
        const CHINFO &label = scene.labels[row.k];
        if (label.iType == kLabelExtScope || label.iType == kLabelScope)
            return;
        int32_t n = 0;
        const int32_t *list = LabelChannels(scene, row.k, &n);
        if (!list)
            return;
        bool icons = false;
        const QString text = TriggerRowText(codes, label, list, n, &icons);
        if (icons) {
            // Icons follow list order, 12 pixels apart. The -8 centres a 16-pixel icon on the
            // middle of the row.
            for (int32_t l = 0; l < n; ++l)
                B.drawImage(QPoint(col.left() + 2 + 12 * l, row.top + label.iHeight / 2 - 8), TriggerIcon(codes[list[l]]));
            return;
        }
        // drawText with a point takes y as the text's baseline, not its top, so half the font
        // height is added to the row's middle.
        const int yb = row.top + label.iHeight / 2 + fm.height() / 2;
        B.drawText(col.left() + 2, yb, text);
    });
    B.setFont(old);
}

void DrawActivityColumn(QPainter &, QPainter &B, const WaveformScene &scene)
{
    // With all four masks at 0 no activity has been recorded, and the column stays blank instead
    // of showing levels.
    if (scene.dataBusy || (scene.chActOneL | scene.chActOneH | scene.chActZeroL | scene.chActZeroH) == 0)
        return;
    const QFont old = B.font();
    B.setFont(QFont(QStringLiteral("Courier New"), 9));
    const QFontMetrics fm(B.font());
    const QRect &col = scene.column[kColumnActivity];
    const int W = col.right() - col.left() - 3;
    auto bit = [](uint64_t lo, uint64_t hi, int c) {
        // The range test comes first because shifting a 64-bit value by a negative amount, or by
        // 64 and more, is undefined.
        return c >= 0 && c < 128 && ((c < 64 ? lo >> c : hi >> (c - 64)) & 1);
    };
    ForEachVisibleRow(scene, [&](VisibleRow row) {
        const CHINFO &label = scene.labels[row.k];
        int32_t n = 0;
        const int32_t *list = LabelChannels(scene, row.k, &n);
        const bool expanded = (label.uiFlags & kChFlagExpanded) && IsRowExpandable(scene, row.k) &&
                              label.iType != kLabelExtScope && label.iType != kLabelScope;
        // A collapsed label of several channels has no single activity to show, so only signal
        // labels and expanded ones go on.
        if (!list || (label.iType != kLabelSignal && !expanded))
            return;
        Members m;
        if (expanded) {
            // The same split as in MembersOf, computed here because the geometry is needed even
            // when the font does not fit. The height test in the loop then skips such rows.
            m.s = (label.iHeight - 2) / (n + 1);
            m.t = label.iHeight - n * m.s - 2;
        }
        // A collapsed signal label shows just the first channel of its list, over the full row
        // height.
        const int members = label.iType == kLabelSignal && !expanded ? 1 : n;
        for (int32_t j = 0; j < members; ++j) {
            const int c = list[j];
            const int top = expanded ? row.top + m.t + j * m.s : row.top;
            const int height = expanded ? m.s : label.iHeight;
            if (!expanded)
                B.setPen(PaletteColour(int(label.uiColor)));
            else
                B.setPen(PaletteColour(scene.expandedColour ? ChannelColourIndex(c)
                                                            : CursorColourIndex(scene.selectedCursor)));
            if (fm.height() >= height)
                continue;
            const QRect box(QPoint(col.left() + 2, top), QPoint(col.left() + W + 1, top + height - 1));
            if (IsPodConnected(scene, c) && IsChannelCaptured(scene, c)) {
                const bool one = bit(scene.chActOneL, scene.chActOneH, c);
                const bool zero = bit(scene.chActZeroL, scene.chActZeroH, c);
                // Both levels seen means the channel toggled. It gets icon 5, the either-edge icon
                // of the trigger column, centred for a height of 16 pixels.
                if (one && zero)
                    B.drawImage(QPoint(col.left() + 2, top + (height - 16) / 2), TriggerIcon(5));
                else
                    B.drawText(box, kLeftCentre, one ? QStringLiteral("1") : QStringLiteral("0"));
                continue;
            }
            // Being left out of the capture setting takes precedence over a missing pod: a channel
            // with both conditions shows the setting text.
            const bool captured = IsChannelCaptured(scene, c);
            const QString longText = captured ? QCoreApplication::translate("WaveformArea", "Not Connected")
                                              : QCoreApplication::translate("WaveformArea", "Not Included in Setting");
            const QString shortText = captured ? QStringLiteral("NC") : QStringLiteral("N");
            // The long wording is used only if it is narrower than the column. Otherwise NC or N
            // stands for it.
            B.drawText(box, kLeftCentre, fm.horizontalAdvance(longText) < W ? longText : shortText);
        }
    });
    B.setFont(old);
}

} // namespace jx::waveform
