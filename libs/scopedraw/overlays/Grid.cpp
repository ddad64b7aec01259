// The graticule of every pane, its vertical and time scales, and the FFT pane's grid with its
// title, level and frequency labels.
#include "libs/scopedraw/scopedraw.h"
#include "libs/scopedraw/overlays/OverlayRules.h"

#include "common/format/FftFormat.h"
#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "common/scope/CtrlPanelParam.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The plot without its last column and row.
QRect InnerPlot(const QRect &entry) { return QRect(entry.topLeft(), QPoint(entry.right() - 1, entry.bottom() - 1)); }

// Everything is placed in inclusive pixels, as QRect's right() and bottom() are the last column
// and row inside it, hence the + 1 in h and w. The order of painting sets what lies on top: frame,
// dotted division lines, then the solid ticks on the two centre axes.
void DrawGraticule(QPainter *painter, const QRect &plot)
{
    const int left = plot.left(), top = plot.top(), right = plot.right(), bottom = plot.bottom();
    const int h = bottom - top + 1, w = right - left + 1;
    painter->setPen(QPen(Qt::white, 1.0, Qt::SolidLine));
    painter->setBrush(Qt::NoBrush);
    // With a one pixel pen Qt draws a rectangle's right and bottom edges one pixel past its last
    // pixel. Taking width and height one short puts those edges exactly on `right` and `bottom`.
    const QRect frame(left, top, right - left, bottom - top);
    painter->drawRects(&frame, 1);
    QPainterPath major;
    for (int i = 1; i <= 7; ++i) {
        // Multiplying before dividing keeps rounding from adding up over the rows: seven lines cut
        // the height into eight divisions, so h = 400 gives offsets 50, 100 and so on to 350.
        const int y = top + i * h / 8;
        major.moveTo(left, y);
        major.lineTo(right, y);
    }
    for (int j = 1; j <= 9; ++j) {
        const int x = left + j * (w + 1) / 10;
        major.moveTo(x, top);
        major.lineTo(x, bottom);
    }
    painter->setPen(QPen(Qt::darkGray, 1.0, Qt::DotLine));
    painter->drawPath(major);
    QPainterPath minor;
    const int cx = (left + right + 1) / 2, cy = (top + bottom + 1) / 2;
    for (int j = 1; j <= 39; ++j) {
        // Forty steps over eight divisions make five per division, so each fifth tick would fall
        // on a division line and is left out. The horizontal axis does the same with fifty steps
        // over ten divisions.
        if (j % 5 == 0)
            continue;
        const int y = top + j * (h + 1) / 40;
        minor.moveTo(cx - 3, y);
        minor.lineTo(cx + 3, y);
    }
    for (int k = 1; k <= 49; ++k) {
        if (k % 5 == 0)
            continue;
        const int x = left + k * (w + 1) / 50;
        minor.moveTo(x, cy - 3);
        minor.lineTo(x, cy + 3);
    }
    painter->setPen(QPen(Qt::darkGray, 1.0, Qt::SolidLine));
    painter->drawPath(minor);
}

// The channel whose scale the pane shows, and whether it belongs to the pane.
int ScaleChannel(const CtrlPanelParam &cp, int pane, bool *inPane)
{
    // The number is used as an index into iPanelMask here and into the position, scale and probe
    // arrays by DrawVerticalScale, so one outside 0 to 255 is replaced by channel 0.
    int ch = cp.GetActiveChannel();
    if (ch < 0 || ch > 255)
        ch = 0;
    *inPane = true;
    if (cp.iPanelMask[ch] & (1 << pane))
        return ch;
    // The active channel is not in this pane, so the lowest numbered channel that is takes its
    // place. If there is none, the active channel is returned with inPane false and its scale is
    // painted darker.
    const int count = std::min(cp.iChannelCount, CtrlPanelParam::kChannels);
    for (int c = 0; c < count; ++c)
        if (cp.iPanelMask[c] & (1 << pane))
            return c;
    *inPane = false;
    return ch;
}

void DrawVerticalScale(const PAINT_SETTING &s, QPainter *painter, int pane, const QRect &plot)
{
    const CtrlPanelParam &cp = s.param;
    const int e = QFontMetrics(s.screenFont).height();
    bool inPane = true;
    const int ch = ScaleChannel(cp, pane, &inPane);
    const QColor colour = inPane ? dso::ChannelColor(ch) : dso::ChannelColor(ch).darker(200);
    painter->setPen(QPen(colour, 1.0, Qt::SolidLine));
    const QList<overlay::ScaleLabel> labels =
        overlay::VerticalScaleLabels(plot.top(), plot.bottom(), e, cp.dbPosition[ch], cp.i64VoltDiv[ch]);
    // A label centred on a tick near the top or bottom edge would reach outside the plot, and
    // VerticalScaleLabels can return rows beyond it when the ground line is off screen. The clip
    // cuts both.
    painter->setClipRect(plot);
    for (const overlay::ScaleLabel &l : labels) {
        const QString text = cp.iProbeType[ch] == 0 ? dso::FormatVoltage(double(l.value), 1000, true)
                                                     : dso::FormatCurrent(double(l.value), 0, true);
        painter->drawLine(plot.right() - 2, l.pos, plot.right(), l.pos);
        // The cell is one font height tall and centred on the tick: with e = 17 and a tick at row
        // 100 it spans rows 92 to 108. Ending 5 pixels before the edge keeps the text clear of the
        // tick.
        const QRect cell(QPoint(plot.left(), l.pos - e / 2), QPoint(plot.right() - 5, l.pos - e / 2 + e - 1));
        painter->drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
    }
    painter->setClipping(false);
}

void DrawTimeScale(const PAINT_SETTING &s, QPainter *painter, const QRect &plot)
{
    const CtrlPanelParam &cp = s.param;
    const QFontMetrics metrics(s.screenFont);
    // The sample text stands for the widest usual label; its width decides how many divisions
    // TimeScaleLabels leaves between labels. File review adds a date line, so the date's width
    // counts too.
    int width = metrics.horizontalAdvance(QStringLiteral("-888 ms"));
    if (s.fileReview)
        width = std::max(width, metrics.horizontalAdvance(QStringLiteral("2024/12/12")));
    painter->setPen(QPen(Qt::lightGray, 1.0, Qt::SolidLine));
    int u = 0;
    const QList<overlay::ScaleLabel> labels = overlay::TimeScaleLabels(plot.left(), plot.right(), width,
                                                                       cp.i64TimeDiv, cp.i64HorzPos, cp.IsRollMode(), &u);
    // The room of one label is the label spacing in pixels: a plot 1000 wide with u = 2 gives 200.
    // If the plot is too narrow for divisions, u is 0 and there are no labels to draw.
    const int cell = u * ((plot.right() - plot.left() + 1) / 10);
    painter->setClipRect(plot);
    for (const overlay::ScaleLabel &l : labels) {
        const QString text = overlay::FitTimeLabel(overlay::TimeScaleText(l.value, s.fileReview, s.acqTime), cell, metrics);
        painter->drawLine(l.pos, plot.bottom() - 2, l.pos, plot.bottom());
        const QRect box(QPoint(l.pos - cell / 2, plot.top()), QPoint(l.pos - cell / 2 + cell - 1, plot.bottom() - 5));
        painter->drawText(box, Qt::AlignHCenter | Qt::AlignBottom, text);
    }
    painter->setClipping(false);
}

} // namespace

// Without a getEnvValue callback each flag reads as false, so DrawGrid then paints the graticule
// without scales.
bool DsoDisplay::EnvFlag(int key) const { return getEnvValue && getEnvValue(key).toBool(); }

void DsoDisplay::DrawGrid(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    const QRect entry = s.Rect(pane, CtrlRect::kPlot);
    if (entry.isNull())
        return;
    const QRect plot = InnerPlot(entry);
    DrawGraticule(painter, plot);
    if (EnvFlag(2))
        DrawVerticalScale(s, painter, pane, plot);
    if (EnvFlag(3))
        DrawTimeScale(s, painter, plot);
}

void DsoDisplay::DrawGrid_FFT(const PAINT_SETTING &s, QPainter *painter, int fftPane)
{
    const QList<QRect> &rects = s.ctrlRectsAux;
    if (rects.size() <= CtrlRect::kPlot)
        return;
    const QRect plot = InnerPlot(rects[CtrlRect::kPlot]);
    const CtrlPanelParam &cp = s.param;
    // QList::value returns a default item when the index is out of range, so an empty list needs
    // no check of its own. The title comes from item 0, whereas the labels below use the item of
    // `fftPane`.
    const CtrlPanelSubItem item = cp.listFftItem.value(0);
    if (!item.strName.isEmpty()) {
        const QFontMetrics metrics(painter->font());
        const QRect box(plot.left() + 5, plot.top() + 5, metrics.horizontalAdvance(item.strName) + 4, metrics.height() + 4);
        const QColor red(255, 0, 0);
        painter->fillRect(box, red.darker(200));
        painter->setPen(red);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box);
        painter->drawText(box, Qt::AlignCenter, item.strName);
    }
    // Drawn after the title box, so the grid lines run across it.
    DrawGraticule(painter, plot);
    const CtrlPanelSubItem levels = cp.listFftItem.value(fftPane);
    const int unit = levels.iVertUnit;
    // A unit outside 0 to 3 must not index the arrays; level and step become 0 and the switch
    // leaves the text empty.
    int64_t level = unit >= 0 && unit < 4 ? levels.i64RefLevel[unit] : 0;
    const int64_t step = unit >= 0 && unit < 4 ? levels.i64Scale[unit] : 0;
    painter->setPen(Qt::white);
    // Cells 14 to 21 hold one level each, from the reference level downwards: a reference of 0
    // with a step of 10 gives 0, -10 and so on to -70. A shorter list ends the loop early.
    for (int cell = 14; cell <= 21 && cell < rects.size(); ++cell, level -= step) {
        QString text;
        switch (unit) {
        case 0: text = dso::FormatVoltageInt(level, false, false); break;
        case 1: text = dso::FormatDbValue(level, false, false, false); break;
        case 2: text = dso::FormatDbValue(level, false, false, true); break;
        case 3: text = dso::FormatDegree(double(level), false, false); break;
        default: break;
        }
        painter->drawText(QRectF(rects[cell]), text, QTextOption());
    }
    painter->setFont(s.screenFont);
    const QFontMetrics metrics(s.screenFont);
    const int baseline = rects.size() > 3 ? rects[3].bottom() - 2 : plot.bottom();
    const int division = (plot.right() - plot.left() + 1) / 10;
    int64_t frequency = levels.i64StartFreq;
    // Eleven labels belong to the edges of ten divisions. The frequency advances in the loop
    // header, so a skipped cell does not shift the later ones: from 0 with 1 MHz per division, k =
    // 3 is 3 MHz even if k = 2 was skipped.
    for (int k = 0; k <= 10; ++k, frequency += levels.i64SpanPerDiv) {
        if (3 + k >= rects.size() || rects[3 + k].width() == 0)
            continue;
        const QString text = dso::FormatHertz(frequency, 2);
        // Half the text width is taken off to centre the label on its division line.
        painter->drawText(plot.left() + k * division - metrics.horizontalAdvance(text) / 2, baseline, text);
    }
}

void DsoDisplay::DrawGrid_Dynamic(const PAINT_SETTING &s, QPainter *, int pane)
{
    // Builds what a moving graticule would draw; no painting step uses it.
    const QRect plot = InnerPlot(s.Rect(pane, CtrlRect::kPlot));
    QPainterPath path;
    path.addRect(plot);
    const QPen pen(Qt::darkGray, 1.0, Qt::DotLine);
    (void)pen;
}
