/*
 * Computes the rectangles from the widget size and the measured width of the longest expected
 * labels, thinning the labels out as space shrinks.
 */
#include "apps/scopeapp/waveform/WfmFftLayout.h"

#include <QFontMetrics>

namespace {

// QRect built from two points includes both corners, so its width is right - left + 1.
QRect Corners(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right, bottom)); }

} // namespace

QList<QRect> WfmFftLayout(const QSize &size, const QFont &font)
{
    QList<QRect> t;
    // Every slot exists from the start, so the indexes stay fixed and a label left out below keeps
    // its null rectangle.
    for (int i = 0; i < kWfmFftRectCount; ++i)
        t.append(QRect());
    const QFontMetrics fm(font);
    const int h = fm.height();
    const int wd = fm.horizontalAdvance(QStringLiteral(" 100.000dbkm "));
    const int wf = fm.horizontalAdvance(QStringLiteral(" 100.00KHz "));
    const int W = size.width();
    const int H = size.height();
    t[0] = Corners(0, 0, W - 1, H - 1);
    const QRect frame = Corners(wf / 2 + 1, h / 2 + 5, wf / 2 + W - (4 * wd) / 3 - 10, h / 2 + H - h - 11);
    t[1] = frame;
    t[2] = frame.adjusted(10, 0, 0, 0);

    // Frequency labels: every one, every second or every third, as their width allows.
    const int g = (W - wd - 10) / 10;
    // With wd = 80, a spacing g of 100 shows every label, 50 every second, and 30 every third (0,
    // 3, 6, 9).
    int every = 2;
    if (wd >= 2 * g)
        every = 3;
    else if (wd < g)
        every = 1;
    const int labelBottom = frame.bottom() + (h + 5) / 3 * 2 + 1;
    for (int k = 0; k <= 10; k += every) {
        const int left = frame.left() - wf / 2 + k * g;
        t[3 + k] = Corners(left, frame.bottom(), left + wf - 1, labelBottom);
    }
    // Level labels: all nine, every second, or the first and the last.
    const int v = (H - h - 15) / 8;
    QList<int> rows;
    if (h >= 2 * v)
        rows = {0, 8};
    else if (h < v)
        rows = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    else
        rows = {0, 2, 4, 6, 8};
    for (int k : rows) {
        // Centres the label on its grid row, k steps of v below the frame's top.
        const int top = frame.top() - h / 2 + k * v;
        t[14 + k] = QRect(frame.right() + 3, top, wd, h);
    }
    return t;
}
