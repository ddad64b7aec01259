// Channel, bus and status rows (one painter per kind of digital row).
#include "apps/mixscope/waveform/paint/WaveformPainters.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/files/export/BusValueFormat.h"
#include "apps/mixscope/waveform/paint/TimeText.h"
#include "apps/mixscope/widgets/WaveformPalette.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace jx::waveform {

// The bus value of a sample as a bit buffer: bit j is the channel list[j]'s level.
QString BusValueText(const CHINFO &label, const uint8_t *sample, int sampleBytes, int radix)
{
    const int n = label.iChCount;
    // Rounded up to whole bytes, so 12 channels take 2.
    std::vector<uint8_t> buf(size_t((n + 7) / 8), 0);
    for (int j = 0; j < n && label.piChannel; ++j) {
        const int32_t c = label.piChannel[j];
        // A channel outside the sample leaves its bit at 0. With the list {9, 2} and only channel
        // 2 high, j = 1 sets bit 1 and the value is 2.
        if (c >= 0 && c < 8 * sampleBytes && ((sample[c / 8] >> (c % 8)) & 1))
            buf[size_t(j / 8)] |= uint8_t(1u << (j % 8));
    }
    return jx::files::FormatBusValue({buf.data(), int(buf.size()), n}, radix);
}

namespace {

constexpr uint64_t kBlock = CaptureSummary::kBlockEntries;
constexpr uint64_t kSummaryThreshold = 20000; // entries in a column above which whole blocks decide
constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

bool HasSummary(const WaveformScene &scene)
{
    // Callers test this before touching the summary; without one they read the entries themselves.
    return scene.summary && !scene.summary->IsEmpty();
}

// Whether the entries in [from, to) hold a channel level other than f.
bool ChannelDiffers(const CaptureLists &lists, uint64_t from, uint64_t to, uint32_t c, int f)
{
    for (uint64_t e = from; e < to; ++e)
        if (lists.Level(e, c) != f)
            return true;
    return false;
}

// One pixel column of a channel: its start level, end level and whether it changes inside.
struct ColumnLevels {
    int start = 0, end = 0;
    bool inner = false;
};

// The column covers the entries [i, e). When e is not above i, as when zoomed in so far that
// neighbouring columns share an entry, it still shows entry i.
ColumnLevels ChannelColumn(const WaveformScene &scene, uint64_t i, uint64_t e, uint32_t c)
{
    const CaptureLists &lists = *scene.lists;
    ColumnLevels r;
    r.start = lists.Level(i, c);
    r.end = e > i ? lists.Level(e - 1, c) : r.start;
    // A single entry cannot change within itself.
    if (e <= i + 1)
        return r;
    const CaptureSummary *s = scene.summary;
    if (e - i > kSummaryThreshold && HasSummary(scene)) {
        // If a block held 1000 entries, i = 1500 and e = 24200 would give b0 = 2 and b1 = 24:
        // blocks 2 to 23 are judged whole, and 1500 to 1999 and 24000 to 24199 remain as the
        // stretches at the ends.
        const uint64_t b0 = (i + kBlock - 1) / kBlock, b1 = e / kBlock; // whole blocks [b0, b1)
        for (uint64_t b = b0; b < b1; ++b)
            if (!s->BlockConstantAt(b, c, r.start)) {
                r.inner = true;
                return r;
            }
        // The stretches around the whole blocks, each read only when its block is not constant.
        const uint64_t head = std::min(b0 * kBlock, e), tail = std::max(b1 * kBlock, head);
        if (head > i && !s->BlockConstantAt(i / kBlock, c, r.start))
            r.inner = ChannelDiffers(lists, i, head, c, r.start);
        if (!r.inner && tail < e && !s->BlockConstantAt(tail / kBlock, c, r.start))
            r.inner = ChannelDiffers(lists, tail, e, c, r.start);
        return r;
    }
    // For shorter columns the summary only decides whether a scan is worthwhile. The loop also
    // looks at block b1, which starts at or after e, and counts a block past the summary's end as
    // differing; this may cost a scan but does not change the result, because ChannelDiffers has
    // the last word.
    bool differs = !HasSummary(scene);
    if (!differs) {
        const uint64_t b1 = (e + kBlock - 1) / kBlock;
        for (uint64_t b = i / kBlock; b <= b1 && !differs; ++b)
            differs = b >= s->BlockCount() || !s->BlockConstantAt(b, c, r.start);
    }
    r.inner = differs && ChannelDiffers(lists, i, e, c, r.start);
    return r;
}

// A bus: the sample bytes its channels occupy and the masks of those bytes.
struct BusMask {
    std::vector<int> bytes;    // byte offsets with at least one channel of the bus
    std::vector<uint8_t> bits; // mask of each of them
    int sampleBytes = 0;

    // Channels outside the sample are ignored. Channels 3, 4 and 17 in samples of 3 bytes give the
    // offsets {0, 2} and the masks {0x18, 0x02}. The label must have a channel list whenever its
    // count is above 0.
    BusMask(const CHINFO &label, int w)
    {
        sampleBytes = w;
        std::vector<uint8_t> mask(size_t(std::max(w, 0)), 0);
        for (int32_t j = 0; j < label.iChCount; ++j) {
            const int32_t c = label.piChannel[j];
            if (c >= 0 && c < 8 * w)
                mask[size_t(c / 8)] |= uint8_t(1u << (c % 8));
        }
        for (int b = 0; b < w; ++b)
            if (mask[size_t(b)]) {
                bytes.push_back(b);
                bits.push_back(mask[size_t(b)]);
            }
    }

    // Masked bytes of a sample, in the order of `bytes`.
    void Take(const uint8_t *sample, std::vector<uint8_t> &out) const
    {
        // Resizing the caller's vector lets the loops over columns reuse one buffer.
        out.resize(bytes.size());
        for (size_t k = 0; k < bytes.size(); ++k)
            out[k] = sample[bytes[k]] & bits[k];
    }
    bool Same(const uint8_t *sample, const std::vector<uint8_t> &v) const
    {
        // The vector v must come from Take on this same mask, because the two are matched by
        // position.
        for (size_t k = 0; k < bytes.size(); ++k)
            if ((sample[bytes[k]] & bits[k]) != v[k])
                return false;
        return true;
    }
    // Block b of the summary shows a value other than v on the bus's channels.
    bool BlockDiffers(const CaptureSummary &s, uint64_t b, const std::vector<uint8_t> &v) const
    {
        // A block the summary does not cover counts as differing, so the caller goes on to read
        // entries or reports a change.
        if (b >= s.BlockCount())
            return true;
        // A bit that was ever 1 shows in the OR bytes, and one that was ever 0 is missing from the
        // AND bytes. Only if both equal v did the block hold v throughout: for the values 0x10 and
        // 0x11 the OR is 0x11 and the AND is 0x10, so one of the two comparisons fails.
        const uint8_t *o = s.m_pOrBytes->GetAt(b * uint64_t(sampleBytes));
        const uint8_t *a = s.m_pAndBytes->GetAt(b * uint64_t(sampleBytes));
        return !Same(o, v) || !Same(a, v);
    }
};

bool BusDiffers(const CaptureLists &lists, const BusMask &m, uint64_t from, uint64_t to, const std::vector<uint8_t> &v)
{
    for (uint64_t e = from; e < to; ++e)
        if (!m.Same(lists.Sample(e), v))
            return true;
    return false;
}

// Follows the same plan as ChannelColumn for all channels of the bus at once; v must be the masked
// value of entry i. Comparing whole bytes avoids a walk over the channels for each entry.
bool BusInnerChange(const WaveformScene &scene, const BusMask &m, uint64_t i, uint64_t e, const std::vector<uint8_t> &v)
{
    const CaptureLists &lists = *scene.lists;
    if (e <= i + 1)
        return false;
    const CaptureSummary *s = scene.summary;
    if (e - i > kSummaryThreshold && HasSummary(scene)) {
        const uint64_t b0 = (i + kBlock - 1) / kBlock, b1 = e / kBlock;
        for (uint64_t b = b0; b < b1; ++b)
            if (m.BlockDiffers(*s, b, v))
                return true;
        // The stretches before and after the whole blocks are read entry by entry; the right side
        // is skipped when the left one already differs.
        const uint64_t head = std::min(b0 * kBlock, e), tail = std::max(b1 * kBlock, head);
        return BusDiffers(lists, m, i, head, v) || BusDiffers(lists, m, tail, e, v);
    }
    bool differs = !HasSummary(scene);
    if (!differs) {
        const uint64_t b1 = (e + kBlock - 1) / kBlock;
        for (uint64_t b = i / kBlock; b <= b1 && !differs; ++b)
            differs = m.BlockDiffers(*s, b, v);
    }
    return differs && BusDiffers(lists, m, i, e, v);
}

QString BusText(const CHINFO &label, const uint8_t *sample, int w)
{
    return BusValueText(label, sample, w, int(label.uiValueType));
}

uint64_t Column(const WaveformWindow &window, int k)
{
    return window.columns[k];
}

// First entry at or after `lower` from which channel c stays at level o up to entry k.
uint64_t RunFirst(const WaveformScene &scene, uint64_t lower, uint64_t k, uint32_t c, int o)
{
    const CaptureLists &lists = *scene.lists;
    const bool summary = HasSummary(scene);
    uint64_t j = k;
    while (j > lower) {
        // When j is the last entry of a constant block, the whole block is passed in one step to
        // its first entry, but not below lower. The next round then compares the entry before it.
        // The caller must pass the level of entry k as o.
        if (summary && j % kBlock == kBlock - 1 && scene.summary->BlockConstantAt(j / kBlock, c, o)) {
            j = std::max(lower, j - (kBlock - 1));
            if (j == lower)
                break;
            continue;
        }
        if (lists.Level(j - 1, c) != o)
            break;
        --j;
    }
    return j;
}

// First entry after k with a level other than o; n when there is none.
uint64_t RunEnd(const WaveformScene &scene, uint64_t k, uint32_t c, int o)
{
    const CaptureLists &lists = *scene.lists;
    const uint64_t n = lists.EntryCount();
    const bool summary = HasSummary(scene);
    uint64_t j = k + 1;
    while (j < n) {
        // Skipping starts only at a block's first entry; up to there single entries are read. The
        // jump may carry j past n in a partly filled last block, which is why the function ends
        // with n and not j.
        if (summary && j % kBlock == 0 && scene.summary->BlockConstantAt(j / kBlock, c, o)) {
            j += kBlock;
            continue;
        }
        if (lists.Level(j, c) != o)
            return j;
        ++j;
    }
    return n;
}

// Bit-time ticks along a channel row's path.
void DrawBitTimeMarks(QPainter &A, const WaveformScene &scene, const WaveformWindow &window, uint32_t c,
                      const std::vector<QPointF> &points, int x, int w, double p)
{
    const CaptureLists &lists = *scene.lists;
    // The width of one bit in pixels: 1000 pixels for a span of 2,000,000 and a period of 10,000
    // give 5. Below 4 the ticks would crowd together, so none are drawn.
    const double h = double(w) * p / double(window.span);
    if (points.empty() || h < 4.0 || !HasSummary(scene) || lists.EntryCount() == 0)
        return;
    // If the summary shows the channel at its first level throughout, there is no edge to align
    // ticks to.
    const int level0 = lists.Level(0, c);
    bool toggles = false;
    for (uint64_t b = 0; b < scene.summary->BlockCount() && !toggles; ++b)
        toggles = !scene.summary->BlockConstantAt(b, c, level0);
    if (!toggles)
        return;
    uint64_t j = window.columns[0];
    const int lj = lists.Level(j, c);
    bool aligned = false;
    double u = points.front().x();
    // Looks backwards for the last edge before the window, which lies at entry n + 1. The
    // decrement inside the condition lets the unsigned index reach 0 without wrapping.
    for (uint64_t n = j; n-- > 0;) {
        if (lists.Level(n, c) != lj) {
            double t = double(lists.TimeStamp(n + 1));
            // Steps from that edge in whole bit times to the last one needed before the window.
            // With an edge at 950, a period of 100 and a start of 1230, t ends at 1150, because
            // 1250 is no longer before the start.
            while (double(window.start) > t + p)
                t = std::trunc(t + p);
            u = double(int(double(x) - (double(window.start) - t) * double(w) / double(window.span)));
            aligned = true;
            break;
        }
    }
    size_t first = points.size() > 1 && points[0] == QPointF(0, 0) ? 1 : 0;
    double wy = points[first].y();
    QPainterPath ticks;
    for (size_t k = first + 1; k < points.size(); ++k) {
        // Only a change of height ends a stretch; points at the same height merely extend it.
        if (points[k].y() == wy)
            continue;
        const bool last = k + 1 == points.size();
        // Ticks need a known edge to count from, so the first stretch stays without them if no
        // earlier edge was found. A stretch of about one bit or less has no inner bit boundary to
        // mark.
        if (aligned && (points[k].x() - u > int(h + 0.99) || last)) {
            const double L = last ? double(x + w) : points[k].x();
            for (double tx = u + h; L - tx > 1.0; tx += h)
                if (tx > 0) {
                    ticks.moveTo(tx, points[k].y() - 1);
                    ticks.lineTo(tx, points[k].y() + 1);
                }
        }
        // Each level change restarts the tick grid, so rounding errors in the bit width do not add
        // up across edges.
        u = points[k].x();
        wy = points[k].y();
        aligned = true;
    }
    A.drawPath(ticks);
}

// Full-swing bars of a row (inner changes, one-pixel bus cells), filled as one rectangle per run
// of neighbouring columns. Zoomed out nearly every column holds one, and a rectangle costs far
// less than stroking each bar (often down and up again); the pixels are the same.
class BarRuns
{
public:
    // Callers add columns while they walk the row and call Fill once at the end.
    BarRuns(int x, int high, int low) : m_x(x), m_high(high), m_low(low) {}
    // Columns come in rising order; a column already in the last run is passed over.
    void Add(int k)
    {
        // Adding 3, 4, 5 and 9 gives two runs, 3 to 5 and 9. DrawBusCells relies on repeats being
        // harmless, as it may add the same column from two neighbouring cells.
        if (m_to >= m_from && k <= m_to + 1) {
            m_to = std::max(m_to, k);
            return;
        }
        Close();
        m_from = m_to = k;
    }
    void Fill(QPainter &A, const QColor &colour)
    {
        // The run still open has to be closed first, or the last bars of the row would be missing.
        Close();
        for (const QRect &r : m_runs)
            A.fillRect(r, colour);
    }

private:
    void Close()
    {
        // An end below the start means that no run is open. This is also the initial state, so
        // closing with nothing added stores nothing.
        if (m_to >= m_from)
            m_runs.emplace_back(QPoint(m_x + m_from, m_high), QPoint(m_x + m_to, m_low));
        m_from = 0;
        m_to = -1;
    }
    int m_x, m_high, m_low;
    int m_from = 0, m_to = -1;
    std::vector<QRect> m_runs;
};

// A row of width w and height h over the window's column table has channels and entries to draw.
bool RowHasEntries(const WaveformScene &scene, const WaveformWindow &window, const CHINFO &label, int w, int h)
{
    // One column more than the width is required, because pixel column k covers the entries from
    // columns[k] up to columns[k + 1]. The last test also guarantees at least one entry, so the
    // painters can form n - 1 without wrapping.
    return w > 0 && h > 0 && label.iChCount > 0 && label.piChannel && scene.lists && window.columns &&
           window.columnCount >= w + 1 && window.columns[0] < scene.lists->EntryCount();
}

QPen LabelPen(const CHINFO &label)
{
    return QPen(PaletteColour(int(label.uiColor)));
}

} // namespace

// Goes over the pixel columns once. Each column adds to the trace, and each level change closes a
// run and may write its text; the lines and bars are painted after the loop. Only the label's
// first channel is used, and a bitPeriod of 0 leaves out the ticks.
void DrawChannelRow(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window,
                    const CHINFO &label, int x, int y, int w, int h, double bitPeriod)
{
    if (!RowHasEntries(scene, window, label, w, h))
        return;
    const CaptureLists &lists = *scene.lists;
    const uint64_t n = lists.EntryCount();
    const int32_t ch = label.piChannel[0];
    if (ch < 0)
        return;
    const uint32_t c = uint32_t(ch);
    const bool inverted = label.uiFlags & kChFlagInverse;
    const int high = y + 2, low = y + h - 2;
    // Indexed by level. Inversion only swaps the two heights, so everything below compares the
    // levels as captured.
    const int Y[2] = {inverted ? high : low, inverted ? low : high};

    const QFontMetrics fm(B.font());
    const int minW = fm.horizontalAdvance(QStringLiteral("1 s"));
    const int type = scene.displayType;
    const bool textsAllowed = fm.height() < h && type != 2;
    int runs = 0;
    auto runText = [&](int s, int k, int level, bool lastRun) {
        // Here s is the run's first column and k the one after its last. A cheap width test comes
        // first, because finding a run's duration can mean walking many entries.
        if (!(k > s + minW && textsAllowed))
            return;
        QString text;
        if (type == 1) {
            text = level ? QStringLiteral("1") : QStringLiteral("0");
        } else {
            // The first run may have begun before the window, so its full length is not known here
            // and it gets no duration.
            if (lastRun || runs == 0 || k == w - 1)
                return;
            // The entry just before column k, which still belongs to the run, but not one before
            // the run's first column. With 500 at k and 480 at s this is 499. The test for 0
            // prevents an unsigned wrap.
            const uint64_t K = std::max(Column(window, k) > 0 ? Column(window, k) - 1 : 0, Column(window, s));
            const int o = lists.Level(K, c);
            const uint64_t first = RunFirst(scene, Column(window, s), K, c, o);
            // The duration comes from the time stamps of the real edges and not from pixel
            // positions, so it does not depend on the zoom.
            const uint64_t end = RunEnd(scene, K, c, o);
            // The level holds to the end of the capture, so there is no closing edge to measure
            // to.
            if (end >= n)
                return;
            const uint64_t d = lists.TimeStamp(end) - lists.TimeStamp(first);
            if (type == 3) {
                text = FormatTimePs(d, true, false, true);
            } else {
                text = FormatTimePs(d, true, false, false);
                // The unit letter is added only if the longer text still fits the run.
                if (fm.horizontalAdvance(text) <= k - s && fm.horizontalAdvance(text + QLatin1Char('s')) <= k - s)
                    text += QLatin1Char('s');
            }
        }
        if (fm.horizontalAdvance(text) <= k - s)
            B.drawText(QRect(QPoint(x + s, y + 2), QPoint(x + k - 1, y + h - 3)), kCentre, text);
    };

    // The path as the rules build it (the bit-time marks walk it), and what is stroked: the same
    // path without the inner-change bars, which are filled, and without the segments between
    // two bar columns, which lie inside the bars.
    std::vector<QPointF> points;
    std::vector<QPoint> stroked;
    std::vector<int> pieces; // first point of each polyline of `stroked`
    points.reserve(size_t(w) * 2 + 4);
    stroked.reserve(size_t(w) * 2 + 4);
    BarRuns bars(x, high, low);
    bool lastOnBar = false;
    auto stroke = [&](int px, int py, bool onBar) {
        // A new polyline begins at the first point and between two bar points in a row, where a
        // connecting line would be hidden by the bars.
        if (stroked.empty() || (onBar && lastOnBar))
            pieces.push_back(int(stroked.size()));
        stroked.emplace_back(px, py);
        lastOnBar = onBar;
    };
    ColumnLevels col0 = ChannelColumn(scene, Column(window, 0), Column(window, 1), c);
    int prev = col0.start;
    int s = 0, kEnd = w;
    for (int k = 0; k < w; ++k) {
        const ColumnLevels col = k == 0 ? col0 : ChannelColumn(scene, Column(window, k), Column(window, k + 1), c);
        // Repeating the old height at the same x makes the edge vertical: a rise at column 5 gives
        // (x + 5, low) and then (x + 5, high).
        if (col.start != prev)
            points.emplace_back(x + k, Y[prev]);
        points.emplace_back(x + k, Y[col.start]);
        if (col.inner) {
            points.emplace_back(x + k, Y[!col.start]);
            points.emplace_back(x + k, Y[prev]);
            // The bar covers the whole swing: the path goes on from the old level.
            stroke(x + k, Y[prev], true);
            bars.Add(k);
        } else {
            if (col.start != prev)
                stroke(x + k, Y[prev], false);
            stroke(x + k, Y[col.start], false);
        }
        if (col.start != prev || col.inner) {
            runText(s, k, prev, false);
            ++runs;
            // The level at the column's end carries over, so the next column draws an edge only if
            // it starts differently. A change inside the column starts a new run even when the
            // level returns to what it was.
            prev = col.end;
            s = k;
        }
        // The column table has reached the last entry, so the trace stops here and not at the
        // right border. kEnd then bounds the text of the final run.
        if (Column(window, k + 1) == n - 1) {
            kEnd = k + 1;
            break;
        }
    }
    // Only the level texts are written for the run still open at the end.
    if (type == 1)
        runText(s, kEnd, prev, true);

    const QPen pen = LabelPen(label);
    A.setPen(pen);
    // The closing mark lets each polyline's length be the difference of two neighbours: {0, 4, 5}
    // means one of 4 points and one of 1, and the latter is skipped because it makes no line.
    pieces.push_back(int(stroked.size()));
    for (size_t p = 0; p + 1 < pieces.size(); ++p)
        if (pieces[p + 1] - pieces[p] > 1)
            A.drawPolyline(stroked.data() + pieces[p], pieces[p + 1] - pieces[p]);
    bars.Fill(A, pen.color());
    if (bitPeriod > 0)
        DrawBitTimeMarks(A, scene, window, c, points, x, w, bitPeriod);
}

// Draws a single channel without bit-time ticks and does nothing for an empty size, index range or
// channel list.
void DrawChannelRowChecked(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window,
                           const CHINFO &label, int x, int y, int w, int h)
{
    if (w > 0 && h > 0 && window.lastIndex >= window.firstIndex && label.piChannel && label.iChCount > 0)
        DrawChannelRow(A, B, scene, window, label, x, y, w, h, 0);
}

void DrawBusRow(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window,
                const CHINFO &label, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0 || label.iChCount <= 0 || !label.piChannel)
        return;
    // The two analog value types plot the bus as a curve; other types are shown as cells with
    // their value as text.
    if (label.uiValueType == kValueAnalog || label.uiValueType == kValueAnalog2sComp)
        DrawBusWaveform(A, B, scene, window, label, x, y, w, h);
    else
        DrawBusCells(A, B, scene, window, label, x, y, w, h);
}

// Draws one outlined cell per stretch of equal value. In the loop R is the first column of the
// open cell, and prev is the masked value of prevEntry, the entry whose text the cell will show.
// The last cell is closed after the loop.
void DrawBusCells(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window,
                  const CHINFO &label, int x, int y, int w, int h)
{
    if (!RowHasEntries(scene, window, label, w, h))
        return;
    const CaptureLists &lists = *scene.lists;
    const uint64_t n = lists.EntryCount();
    const int sw = lists.m_u16SampleBytes;
    const BusMask mask(label, sw);
    const int high = y + 2, low = y + h - 2, mid = y + h / 2;
    const QFontMetrics fm(B.font());
    // The text of an all-zero sample stands in for the narrowest cell worth labelling. At least
    // one byte is kept so that the pointer is valid.
    const std::vector<uint8_t> zero(size_t(std::max(sw, 1)), 0);
    const int minW = fm.horizontalAdvance(BusText(label, zero.data(), sw));
    const bool textsAllowed = fm.height() < h;

    QPainterPath path;
    BarRuns bars(x, high, low);
    std::vector<uint8_t> prev, v0;
    uint64_t prevEntry = Column(window, 0);
    mask.Take(lists.Sample(prevEntry), prev);
    int R = 0;
    // Gives the slant of a cell's ends: 0 for a width of 1, 1 for 2, and 2 from 3 pixels on, so
    // that narrow cells keep their shape.
    auto bevel = [](int d) { return d > 2 ? 2 : d / 2; };
    for (int j = 0; j < w; ++j) {
        const uint64_t i = Column(window, j), e = Column(window, j + 1);
        mask.Take(lists.Sample(i), v0);
        const bool inner = BusInnerChange(scene, mask, i, e, v0);
        // A cell ends where a column starts with another value than the previous one ended with,
        // or where the value changes inside the column.
        if (prev != v0 || inner) {
            const int S = bevel(j - R);
            if (R > 0 && j - R == 1) {
                // A one-pixel cell is its two edges over the full swing.
                bars.Add(R);
                bars.Add(j);
            } else {
                // For R = 10 and j = 30 the slant is 2: the outline runs from 12 at the bottom to
                // the point at 10, along the top to 28, to the point at 30 and back along the
                // bottom. A cell starting at column 0 gets no left point, since its value may have
                // begun before the window.
                if (R > 0) {
                    path.moveTo(x + R + S, low);
                    path.lineTo(x + R, mid);
                    path.lineTo(x + R + S, high);
                } else {
                    path.moveTo(x + S, high);
                }
                path.lineTo(x + j - S, high);
                path.lineTo(x + j, mid);
                path.lineTo(x + j - S, low);
                path.lineTo(x + (R > 0 ? R + S : S), low);
            }
            if (inner)
                bars.Add(j);
            if (j > R + minW && textsAllowed) {
                const QString text = BusText(label, lists.Sample(prevEntry), sw);
                if (fm.horizontalAdvance(text) <= j - R)
                    B.drawText(QRect(QPoint(x + R, high), QPoint(x + j - 1, low - 1)), kCentre, text);
            }
            // The new cell shows the value the column ended with, so that a value seen only inside
            // one column is not written over the following ones.
            prevEntry = e > i ? e - 1 : i;
            mask.Take(lists.Sample(prevEntry), prev);
            R = j;
        }
        if (e == n - 1)
            break;
    }
    const uint64_t windowEnd = window.start + window.span;
    const uint64_t until = std::min(window.captureEnd, windowEnd);
    // The last cell runs to the end of the capture or the window, whichever is first. With start
    // 1000, span 1000, width 500 and a capture ending at 1400, P is 200. The comparison avoids an
    // unsigned wrap when the capture ends before the window.
    const int P = until > window.start ? int(double(until - window.start) * double(w) / double(window.span)) : 0;
    if (P != R) {
        const int d = P - R, S = bevel(d);
        // If the capture ends inside the window the cell is closed on the right; otherwise it
        // stays open there. The last branch, with R at 0, means one value fills the whole window,
        // so only two horizontal lines are drawn.
        if (window.captureEnd < windowEnd) {
            path.moveTo(x + R, high);
            path.lineTo(x + P - S, high);
            path.lineTo(x + P - S, mid);
            path.lineTo(x + P - S, low);
            path.lineTo(x + R, low);
        } else if (R > 0) {
            path.moveTo(x + P, high);
            path.lineTo(x + R, high);
            path.lineTo(x + R, low);
            path.lineTo(x + P, low);
        } else {
            path.moveTo(x, high);
            path.lineTo(x + P, high);
            path.moveTo(x, low);
            path.lineTo(x + P, low);
        }
        const QString text = BusText(label, lists.Sample(prevEntry), sw);
        if (fm.horizontalAdvance(text) <= d)
            B.drawText(QRect(QPoint(x + R, high), QPoint(x + P - 1, low - 1)), kCentre, text);
    }
    A.setPen(LabelPen(label));
    // drawPath also fills with the current brush, which would paint over the cells' insides.
    A.setBrush(Qt::NoBrush);
    A.drawPath(path);
    bars.Fill(A, PaletteColour(int(label.uiColor)));
}

// Plots the bus value over time as one connected path, reading entries directly instead of the
// column table. Outside clock mode, entries closer than half a pixel to the last plotted one are
// dropped.
void DrawBusWaveform(QPainter &A, QPainter &, const WaveformScene &scene, const WaveformWindow &window,
                     const CHINFO &label, int x, int y, int w, int h)
{
    if (!scene.hasOwner || w <= 0 || h <= 0 || label.iChCount <= 0 || !label.piChannel || !scene.lists)
        return;
    const CaptureLists &lists = *scene.lists;
    const uint64_t count = lists.EntryCount();
    if (count == 0 || window.firstIndex >= count)
        return;
    const bool clock = scene.clockMode;
    const int n = label.iChCount;
    const bool twos = label.uiValueType == kValueAnalog2sComp;
    // The largest unsigned value, 255 for 8 channels, is mapped to the full height D.
    const double H = std::ldexp(1.0, std::min(n, 64)) - 1.0;
    const double D = h - 4;
    // Zero lies at the bottom for unsigned values and in the middle for two's complement. With 8
    // channels and D = 100, the value 127 ends up about 49.8 pixels above the middle and -128
    // about 50.2 below it.
    const double u = twos ? (y + h - 2) - D / 2 : y + h - 2;
    const int sw = lists.m_u16SampleBytes;
    const BusMask mask(label, sw);
    auto value = [&](uint64_t e) {
        const uint8_t *s = lists.Sample(e);
        uint64_t v = 0;
        for (int j = 0; j < n; ++j) {
            const int32_t c = label.piChannel[j];
            if (c >= 0 && c < 8 * sw && ((s[c / 8] >> (c % 8)) & 1))
                v |= uint64_t(1) << (j % 64);
        }
        double d = double(v);
        // Subtracts 2^n when the top bit is set: for 8 channels, 240 becomes 240 - 256 = -16.
        if (twos && n <= 64 && (v >> (n - 1) & 1))
            d -= std::ldexp(1.0, n);
        return d;
    };
    auto yOf = [&](double v) { return u - v / H * D; };
    const double scale = double(w) / double(window.span);
    const uint64_t halfPix = uint64_t(window.span / uint64_t(w)) / 2;
    const uint64_t until = std::min(window.captureEnd, window.start + window.span);
    const int xEnd = until > window.start ? int(double(until - window.start) * scale) : 0;
    auto px = [&](uint64_t t) { return t >= window.start ? int(double(t - window.start) * scale) : 0; };

    const uint64_t i0 = window.firstIndex;
    uint64_t L = lists.TimeStamp(i0);
    QPainterPath path;
    int lastX;
    // The first entry lies left of the window, so the curve enters at a value interpolated between
    // it and the next. If they lie 30 pixels before and 10 after the edge with values 100 and 140,
    // the path starts at 100 + 40 * 30 / 40 = 130.
    if (L < window.start) {
        double v = value(i0);
        if (i0 + 1 < count) {
            const double before = double(window.start - L) * scale;
            const double after = double(lists.TimeStamp(i0 + 1) - window.start) * scale;
            if (before + after > 0)
                v += (value(i0 + 1) - v) * before / (before + after);
        }
        path.moveTo(x, yOf(v));
        lastX = 0;
    } else {
        lastX = px(L);
        path.moveTo(x + lastX, yOf(value(i0)));
    }
    std::vector<uint8_t> a, b;
    for (uint64_t V = i0 + 1; V <= window.lastIndex && V < count; ++V) {
        const uint64_t ts = lists.TimeStamp(V);
        // L is the time stamp that an entry must exceed to be plotted. In clock mode every entry
        // up to lastIndex is plotted, even with an unchanged value.
        if (!(ts > L || clock))
            continue;
        mask.Take(lists.Sample(V), a);
        mask.Take(lists.Sample(V - 1), b);
        if (a == b && !clock)
            continue;
        L = ts;
        const int e = std::min(xEnd, px(L));
        // Entries dropped as too close may have moved the value, so the path first goes to the
        // value just before V at the old position and then slopes to V.
        if (lastX != 0)
            path.lineTo(x + lastX, yOf(value(V - 1)));
        path.lineTo(x + e, yOf(value(V)));
        lastX = e;
        // Moves the limit half a pixel past the plotted entry, which bounds the number of points
        // when zoomed out.
        L += clock ? 1 : halfPix;
    }
    A.setPen(LabelPen(label));
    A.setBrush(Qt::NoBrush);
    A.drawPath(path);
}

void DrawExpandedBusRow(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window,
                        const CHINFO &label, int x, int y, int w, int h)
{
    const int n = label.iChCount;
    if (n <= 0 || !label.piChannel)
        return;
    // The members share equal heights and the bus line on top takes the remainder. With h = 100
    // and 4 channels, s is 98 / 5 = 19 and t is 100 - 76 - 2 = 22; the members then start at 24
    // and end exactly at 100.
    const int s = (h - 2) / (n + 1), t = h - n * s - 2;
    if (label.uiValueType == kValueAnalog || label.uiValueType == kValueAnalog2sComp)
        DrawBusWaveform(A, B, scene, window, label, x, y, w, t);
    else
        DrawBusCells(A, B, scene, window, label, x, y, w, t);
    // One copy of the label serves all members in turn. Its channel, and optionally its colour, is
    // replaced for each, while its other settings carry over from the bus.
    CHINFO member(label);
    B.setPen(PaletteColour(int(label.uiColor)));
    for (int i = 0; i < n; ++i) {
        const int32_t c = label.piChannel[i];
        if (scene.expandedColour) {
            member.uiColor = uint32_t(ChannelColourIndex(c));
            B.setPen(PaletteColour(int(member.uiColor)));
        }
        if (w > 0 && s > 0 && window.lastIndex >= window.firstIndex) {
            member.SetChannels(&c, 1);
            DrawChannelRow(A, B, scene, window, member, x, y + t + 2 + i * s, w, s, 0);
        }
    }
}

// Shows the decoder's own row on top and one channel row per input below. It draws nothing when
// row k has no decode handler or no input channels.
void DrawExpandedDecodeRow(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window,
                           const CHINFO &label, int x, int y, int w, int h, int k)
{
    if (!scene.decodeHandler || !scene.decodeHandler(k))
        return;
    int32_t n = 0;
    const int32_t *list = scene.decodeChannels ? scene.decodeChannels(k, &n) : nullptr;
    if (!list || n <= 0)
        return;
    const int s = (h - 2) / (n + 1), t = h - n * s - 2;
    if (scene.drawDecodeRow)
        scene.drawDecodeRow(A, B, scene, window, label, x, y, w, t, k);
    // A period of 0, also used when the callback is missing, turns off the bit-time ticks in
    // DrawChannelRow.
    const double period = scene.decodeBitPeriod ? scene.decodeBitPeriod(k) : 0.0;
    const bool hasColumns = window.columns != nullptr && window.columnCount > 0;
    CHINFO input(label);
    // With the signal type, IsRowDrawable checks this one input's connection and capture bits, and
    // DrawStatusRow writes its message. The decode type would test the whole row and give no text.
    input.iType = kLabelSignal;
    B.setPen(PaletteColour(int(label.uiColor)));
    for (int i = 0; i < n; ++i) {
        const int32_t c = list[i];
        input.SetChannels(&c, 1);
        if (scene.expandedColour) {
            input.uiColor = uint32_t(ChannelColourIndex(c));
            B.setPen(PaletteColour(int(input.uiColor)));
        }
        const int top = y + t + 2 + i * s;
        // Decided per input, so one unconnected channel gets a status row while the others keep
        // their traces.
        if (IsRowDrawable(scene, input, k, hasColumns))
            DrawChannelRow(A, B, scene, window, input, x, top, w, s, period);
        else
            DrawStatusRow(A, B, scene, input, x, top, w, s);
    }
}

void DrawStatusRow(QPainter &, QPainter &B, const WaveformScene &scene, const CHINFO &label, int x, int y, int w,
                   int h)
{
    B.fillRect(QRect(QPoint(x, y + 2), QPoint(x + w - 1, y + h - 3)),
               QBrush(PaletteColour(int(label.uiColor)), Qt::Dense5Pattern));
    // The other label types get the hatched bar without a text.
    if ((label.iType != kLabelSignal && label.iType != kLabelGroup) || label.iChCount <= 0 || !label.piChannel)
        return;
    const QFontMetrics fm(B.font());
    for (int32_t j = 0; j < label.iChCount; ++j) {
        const int c = label.piChannel[j];
        const bool P = IsPodConnected(scene, c), C = IsChannelCaptured(scene, c);
        const QString notConnected = QCoreApplication::translate("WaveformArea", "Not Connected");
        const QString notOperating = QCoreApplication::translate("WaveformArea", "Channel Not Operating");
        // A channel with both problems gets the two texts joined by a comma, and one with neither
        // gives an empty text and is skipped.
        const QString text = !P && C ? notConnected : !P ? notConnected + QStringLiteral(", ") + notOperating
                           : !C ? notOperating : QString();
        if (text.isEmpty())
            continue;
        const int tw = fm.horizontalAdvance(text), th = fm.height();
        // The boxes are all centred on the same spot, so for a bus with several failing channels
        // the message of the last one ends up on top.
        const QRect box(x + w / 2 - (tw - 1) / 2, y + h / 2 - (th - 1) / 2, tw, th);
        B.fillRect(box, Qt::black);
        B.setPen(Qt::yellow);
        B.drawText(box, kCentre, text);
    }
}

} // namespace jx::waveform
