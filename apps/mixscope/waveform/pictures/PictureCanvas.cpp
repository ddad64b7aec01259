/*
 * Scales capture times and microvolts to pixels and draws the parts the pictures share.
 * PictureWindow fills a window from the scene and the caller's table, and no state is kept between
 * calls. The position functions work from plain arguments, so a caller needs the finished window's
 * start, which can differ from the one requested.
 */
#include "apps/mixscope/waveform/pictures/PictureCanvas.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureViewRange.h"
#include "apps/mixscope/waveform/paint/AnalogRows.h"
#include "apps/mixscope/waveform/paint/TimeText.h"
#include "core/format/DataValueFormat.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace jx::waveform {

bool LastTimeStamp(const WaveformScene &scene, uint64_t *last)
{
    const uint64_t n = scene.lists ? scene.lists->EntryCount() : 0;
    *last = n ? scene.lists->TimeStamp(n - 1) : 0;
    return n != 0;
}

WaveformWindow PictureWindow(const WaveformScene &scene, uint64_t start, uint64_t span, int columns, bool analog,
                             std::vector<uint64_t> &table)
{
    WaveformWindow w;
    const uint64_t n = scene.lists ? scene.lists->EntryCount() : 0;
    w.start = start;
    w.span = std::max<uint64_t>(1, span);
    w.firstIndex = 0;
    w.lastIndex = n ? n - 1 : 0;
    LastTimeStamp(scene, &w.captureEnd);
    if (analog) {
        // Runs before the column table is built: widening a range with too few samples moves
        // w.start, and the table must begin at the moved start.
        SetZuvAnalogRange(scene, w, true);
        SetDsoAnalogRange(scene, w);
    }
    if (n > 0 && columns > 0) {
        table = BuildColumnIndex(*scene.lists, w.start, w.span, columns, 0, n - 1, w.captureEnd);
        // Points into the caller's vector, which must outlive the window and keep its size while
        // the window is in use.
        w.columns = table.data();
        w.columnCount = int(table.size());
    }
    return w;
}

void FillCorners(QPainter &p, int x1, int y1, int x2, int y2, const QColor &colour)
{
    if (x2 >= x1 && y2 >= y1)
        p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), colour);
}

void FillPlotFrame(QPainter &p, int W, int H)
{
    // Each fill leaves a one-pixel edge of earlier ones showing, so the order matters: white stays
    // at the right and bottom, 160 grey at the left and top.
    FillCorners(p, 0, 0, W - 1, H - 1, Qt::white);
    FillCorners(p, 0, 0, W - 2, H - 2, QColor(160, 160, 160));
    FillCorners(p, 1, 1, W - 2, H - 2, QColor(227, 227, 227));
    FillCorners(p, 1, 1, W - 3, H - 3, QColor(105, 105, 105));
    FillCorners(p, 2, 2, W - 3, H - 3, Qt::black);
}

QFont FitArial(const QString &text, int size, int limit)
{
    QFont font(QStringLiteral("Arial"), size);
    while (font.pointSize() > 1 && QFontMetrics(font).horizontalAdvance(text) >= limit)
        font.setPointSize(font.pointSize() - 1);
    return font;
}

int MarkColumn(uint64_t m, uint64_t start, uint64_t end, int w)
{
    // Keeps the subtraction from wrapping and the divisor above zero. For start 1000, end 3000 and
    // w 200, m 1500 gives 500 * 200 / 2000 = 50.
    if (end <= start || m < start)
        return 0;
    // In 128 bits: a window of hours in picoseconds times a picture width passes 64 bits.
    return int(static_cast<unsigned __int128>(m - start) * unsigned(std::max(0, w)) / (end - start));
}

namespace {

// One duration between a and b: centred text with a line either side, or only the line when
// the text does not fit.
void DrawDuration(QPainter &p, int a, int b, uint64_t ps)
{
    const QString text = FormatTimePs(ps, false, false, false);
    const QFontMetrics fm(p.font());
    const int width = fm.horizontalAdvance(text), left = (b + a) / 2 - width / 2;
    if (width < b - a) {
        p.drawText(QPoint(left, fm.height() / 2 + 10), text);
        p.drawLine(a, 15, left - 5, 15);
        p.drawLine(left + width + 5, 15, b, 15);
    } else {
        p.drawLine(a, 15, b, 15);
    }
}

} // namespace

void DrawDurationAxis(QPainter &p, int x0, int xm, int x1, uint64_t left, uint64_t right)
{
    QPen ticks(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    p.setPen(ticks);
    for (int x : {x0, xm, x1})
        p.drawLine(x, 3, x, 33);
    p.setPen(QPen(Qt::black, 1));
    // Set before DrawDuration, which measures its text with the painter's font.
    p.setFont(QFont(QStringLiteral("Arial"), 15));
    DrawDuration(p, x0, xm, left);
    DrawDuration(p, xm, x1, right);
}

QString PictureChannelNumber(int32_t c, bool pad)
{
    QString text = ChannelNumberText(c);
    if (!pad)
        return text.remove(QStringLiteral("DSO "));
    text.remove(QStringLiteral("DSO CH"));
    return text.size() == 1 ? QStringLiteral("0") + text : text;
}

int PictureX(uint64_t t, uint64_t start, uint64_t span, int P)
{
    // Subtracts as doubles, so a time before start goes negative instead of wrapping.
    return int((double(t) - double(start)) * P / double(std::max<uint64_t>(1, span))) + 1;
}

int PictureY(double v, const CHINFO &label, int top)
{
    const double div = label.i64VoltDiv != 0 ? double(label.i64VoltDiv) : 1e6;
    // The offset counts tenths of a division, and zero volts sits four divisions up. At 1 V per
    // division, 0 uV gives top + 125 and 1,000,000 uV gives 93.75, cut to top + 93.
    return int((1 - (v / div + label.iOffset / 10.0 + 4) * 0.125) * 250) + top;
}

} // namespace jx::waveform
