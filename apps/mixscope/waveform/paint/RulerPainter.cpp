// The time ruler and the cursor bar above the label rows.
#include "apps/mixscope/waveform/paint/WaveformPainters.h"

#include "apps/mixscope/waveform/paint/PaintPictures.h"
#include "apps/mixscope/waveform/paint/TimeText.h"
#include "apps/mixscope/widgets/WaveformPalette.h"
#include "core/format/TimeFormat.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace jx::waveform {

namespace {

QColor Background(const WaveformScene &scene)
{
    return scene.paMode ? QColor(203, 230, 230) : QColor(200, 229, 255);
}

} // namespace

// A takes the fill, ticks and grid lines, B the text. With the trigger in the window, labels count
// away from it in both directions; otherwise they start one step right of the left edge and give
// the distance to trigTS, or to 0 without a valid trigger.
void DrawTimeRuler(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window)
{
    const QRect &ruler = scene.timeRuler, &wf = scene.waveform;
    const int Ww = wf.width();
    B.setFont(scene.arial7);
    A.fillRect(QRect(QPoint(ruler.left(), ruler.top() - 1), QPoint(ruler.right() - 1, ruler.bottom() - 2)),
               QColor(192, 192, 192));
    A.setPen(MakeGridPen());
    const int base = ruler.bottom() - 1, rh = ruler.height();
    // Rounding down to a multiple of four puts every fourth tick under a label: 50 pixels give q =
    // 12 and major = 48. Below 4 pixels both are 0, and the loops stepping by them must be skipped
    // because they would never advance.
    const int ppd = scene.pixelsPerDiv, q = ppd / 4, major = 4 * q, half = ppd / 2;
    const int lt = ruler.top() + 1, lh = rh / 2 - 1;
    // The step between labels without truncating span / width first: at 10 ps/div a pixel holds
    // less than 1 ps.
    const uint64_t tPerMajor =
        Ww > 0 ? uint64_t((unsigned __int128)window.span * unsigned(std::max(major, 0)) / unsigned(Ww)) : 0;
    // The heights repeat every four ticks: rh = 30 gives 10, 4, 6 and 4 pixels, the tallest under
    // a label.
    const int tickTop[4] = {base - rh / 3, base - rh / 7, base - rh / 5, base - rh / 7};
    // The grid line uses A's current pen, so all labels have to be drawn before that pen turns
    // black for the ticks.
    auto label = [&](int x, const QString &text) {
        B.drawText(QRect(x - half, lt, ppd, lh), Qt::AlignCenter, text);
        if (scene.gridLines)
            A.drawLine(x, wf.top(), x, wf.bottom());
    };
    // Neighbouring labels differ however far from zero the window is.
    auto text = [tPerMajor](uint64_t t) { return FormatRulerTimePs(t, tPerMajor); };
    auto tick = [&](int x, int i) { A.drawLine(x, tickTop[i % 4], x, base); };

    const bool trigInWindow = scene.trigValid && window.start <= scene.trigTS &&
                              scene.trigTS <= window.start + window.span;
    if (trigInWindow && major > 0) {
        const int xt = XOfTime(scene, window, scene.trigTS);
        uint64_t t = 0;
        for (int x = xt; x <= wf.right(); x += major, t += tPerMajor)
            label(x, text(t));
        // t is an unsigned distance from the trigger, so it grows leftwards and the minus sign is
        // added as text. Starting one step out avoids a second zero label.
        t = tPerMajor;
        for (int x = xt - major; x >= wf.left(); x -= major, t += tPerMajor)
            label(x, QStringLiteral("-") + text(t));
        A.setPen(Qt::black);
        if (q > 0) {
            int i = 0;
            for (int x = xt; x <= wf.right(); x += q)
                tick(x, i++);
            // The tick at xt is already drawn; starting at 1 puts index 4, a tall tick, at xt -
            // major.
            i = 1;
            for (int x = xt - q; x >= wf.left(); x -= q)
                tick(x, i++);
        }
        const QBrush old = A.brush();
        A.setPen(Qt::red);
        A.setBrush(QBrush(Qt::red));
        const QPoint mark[4] = {QPoint(xt, base), QPoint(xt - 5, base - 5), QPoint(xt + 4, base - 4), QPoint(xt, base)};
        A.drawPolygon(mark, 4, Qt::OddEvenFill);
        A.setBrush(old);
    } else if (major > 0) {
        const uint64_t ref = scene.trigValid ? scene.trigTS : 0;
        uint64_t t = window.start + tPerMajor;
        // Comparing before subtracting keeps the unsigned difference from wrapping: t = 1100 and
        // ref = 5000 give a minus sign and the text for 3900 ps.
        for (int x = wf.left() + major; x <= wf.right(); x += major, t += tPerMajor)
            label(x, t >= ref ? text(t - ref) : QStringLiteral("-") + text(ref - t));
        A.setPen(Qt::black);
        if (q > 0) {
            int i = 0;
            for (int x = wf.left(); x <= wf.right(); x += q)
                tick(x, i++);
        }
    }
    B.setFont(scene.arial9);
    if (scene.captureTime != 0) {
        const QString when = QDateTime::fromMSecsSinceEpoch(scene.captureTime).toString(QStringLiteral("hh:mm:ss.zzz"));
        B.drawText(QRect(QPoint(scene.labelArea.left(), lt), QPoint(wf.left() - 1, base - 1)),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Acquired: ") + when);
    }
}

// All cursor columns are computed first, because both the flag overlaps and the interval texts
// compare them. Every path leaves B with arial9.
void DrawCursorBar(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window, int Ww)
{
    const QRect &bar = scene.cursorBar, &wf = scene.waveform;
    A.fillRect(bar, Background(scene));
    B.fillRect(QRect(QPoint(bar.left(), bar.top()), QPoint(bar.right(), bar.top() + 18)), Background(scene));
    B.setFont(scene.courier8);
    if (!scene.cursors) {
        B.setFont(scene.arial9);
        return;
    }
    const CURSOR_INFO &ci = *scene.cursors;
    int xc[kCursorCount];
    for (int c = 0; c < kCursorCount; ++c) {
        const uint64_t tc = uint64_t(ci.i64Position[c]);
        // Both times become double before the subtraction, as an unsigned difference would wrap
        // for a cursor before the window. Adding 0.99 moves most fractions up a pixel: start 0,
        // span 1000, Ww 500 and tc 101 give 50.5 + 0.99, column 51 from the left edge. With span 0
        // and tc at the start the result is NaN, which fails the test below and leaves x at the
        // left edge.
        const double d = (double(tc) - double(window.start)) * Ww / double(window.span) + 0.99 + wf.left();
        // A cursor far beyond the view (or a view of no span) is held to its edge before the
        // conversion: the quotient may exceed int.
        int x = wf.left();
        if (tc >= window.start && d >= double(wf.left()))
            x = d > double(wf.right()) ? wf.right() : int(d);
        xc[c] = x;
    }
    const QImage &tags = scene.cursorTags.isNull() ? CursorTagImage() : scene.cursorTags;
    // Going backwards paints the lowest index last, so it lies on top where cursors share a
    // column.
    for (int j = kCursorCount - 1; j >= 0; --j) {
        if (!ci.fShow[j])
            continue;
        // same counts the shown cursors in this column, j included; lower counts those with a
        // smaller index. The one with lower == 0 draws the shared line and letter.
        int same = 0, lower = 0;
        for (int c = 0; c < kCursorCount; ++c)
            if (ci.fShow[c] && xc[c] == xc[j]) {
                ++same;
                lower += c < j ? 1 : 0;
            }
        const int x = xc[j];
        if (lower == 0) {
            B.setPen(PaletteColour(CursorColourIndex(j)));
            B.drawLine(x, scene.timeRuler.top() - 2, x, wf.bottom());
        }
        int fh = kCursorFlagHeight;
        const int n = std::min(same, 9);
        // Flags sharing a column are cropped so that a strip of each lower one stays visible. For
        // two cursors, lower = 0 gives (-2 * 9 + 9) * 2 / 2 = -9 and lower = 1 gives 0, so the top
        // flag ends 9 pixels above the full one.
        if (n > 1)
            fh = ((lower - n) * 9 + 9) * 2 / n + kCursorFlagHeight;
        if (lower < 9 && fh > 0) {
            // Flag pixels replace the overlay; the strip's transparent parts leave it as it was.
            B.setCompositionMode(QPainter::CompositionMode_SourceOver);
            B.drawImage(QPoint(x - 4, bar.bottom() - 18), tags,
                        QRect(0, kCursorFlagHeight * CursorColourIndex(j), kCursorFlagWidth, fh));
        }
        if (lower == 0) {
            B.setPen(PaletteColour(CursorLetterColourIndex(j)));
            const int right = x + ((j == 1 || j == 3) ? 6 : 4);
            B.drawText(QRect(QPoint(x - 4, bar.bottom() - 18), QPoint(right, bar.bottom() - 1)),
                       Qt::AlignHCenter | Qt::AlignTop, QString(QChar('A' + j)));
        }
    }
    if (scene.cursorIntervals) {
        int order[kCursorCount];
        std::iota(order, order + kCursorCount, 0);
        // Hidden cursors get the largest key and sort to the end, so the first k entries are the
        // shown ones in time order.
        auto key = [&](int c) { return ci.fShow[c] ? uint64_t(ci.i64Position[c]) : ~0ull; };
        std::stable_sort(order, order + kCursorCount, [&](int a, int b) { return key(a) < key(b); });
        int k = 0;
        for (int c = 0; c < kCursorCount; ++c)
            k += ci.fShow[c] ? 1 : 0;
        const QFontMetrics fm(scene.courier8);
        const int mw = fm.horizontalAdvance(QStringLiteral("-0s-"));
        for (int p = 0; p + 1 < k; ++p) {
            const int L = order[p], Rc = order[p + 1];
            const int xL = xc[L], xR = xc[Rc];
            // xR - xL - 11 is the width of T below, which runs from xL + 7 to xR - 5 inclusive.
            if (xR - xL - 11 < mw)
                continue;
            // The sort puts Rc at or after L, so this unsigned difference cannot wrap.
            const QString text =
                FormatTimeValue(double(uint64_t(ci.i64Position[Rc]) - uint64_t(ci.i64Position[L])), 3, true);
            QRect T(QPoint(xL + 7, bar.bottom() - 18), QPoint(xR - 5, 18));
            if (fm.horizontalAdvance(text) > T.width())
                continue;
            QRect br;
            B.setPen(QColor(120, 120, 120));
            B.drawText(T, Qt::AlignCenter, text, &br);
            T.adjust(1, 0, -1, 0);
            B.setPen(QColor(160, 160, 160));
            // g is the free space left of the text and, as the text is centred, serves for the
            // right side too. Arrowheads need more than 5 pixels, the dashes only one.
            const int ym = (T.top() + T.bottom()) / 2, g = br.left() - T.left();
            if (g > 0) {
                B.drawLine(T.left(), ym, br.left(), ym);
                B.drawLine(T.right(), ym, br.right(), ym);
            }
            if (g > 5) {
                B.drawLine(T.left(), ym + 1, T.left() + 2, ym - 1);
                B.drawLine(T.left(), ym, T.left() + 2, ym + 2);
                B.drawLine(T.right(), ym, T.right() - 2, ym - 2);
                B.drawLine(T.right(), ym + 1, T.right() - 2, ym + 3);
            }
        }
        B.setPen(Qt::black);
    }
    B.setFont(scene.arial9);
}

} // namespace jx::waveform
