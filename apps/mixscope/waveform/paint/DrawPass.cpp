// The one drawing pass of the waveform view.
#include "apps/mixscope/waveform/paint/WaveformPainters.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/waveform/paint/AnalogRows.h"
#include "apps/mixscope/waveform/paint/TimeText.h"
#include "apps/mixscope/widgets/WaveformPalette.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace jx::waveform {

namespace {

// Texts of the WaveformArea context: lupdate reads the calls made through this class.
struct WaveformAreaText {
    // The macro supplies a static tr() bound to the WaveformArea context, the same context that
    // the QT_TRANSLATE_NOOP entries below name, so both lead to the same translations.
    Q_DECLARE_TR_FUNCTIONS(WaveformArea)
};

// These are only marked for translation here; DrawView looks them up on each paint. The order must
// match the painters table in DrawView and the indices of showColumn, column and columnGap.
const char *const kColumnTitles[kInfoColumnCount] = {QT_TRANSLATE_NOOP("WaveformArea", "Channel"),
                                                     QT_TRANSLATE_NOOP("WaveformArea", "Value"),
                                                     QT_TRANSLATE_NOOP("WaveformArea", "Trigger"),
                                                     QT_TRANSLATE_NOOP("WaveformArea", "Activity")};

// Here y is a row's offset from the top of the waveform area, starting at minus the scroll
// position. Rows wholly above the area are skipped but still advance y, and the loop ends at the
// first row that starts below it. The caller has to make sure that scene.labels is not null.
void DrawRows(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window)
{
    const QRect &wf = scene.waveform;
    const int Ww = wf.width(), Wh = wf.height();
    const bool hasColumns = window.columns != nullptr && window.columnCount > 0;
    int y = -scene.labelScroll;
    for (int k = 0; k < scene.labelCount && k < scene.labelTableSize; ++k) {
        const CHINFO &label = scene.labels[k];
        if (y + label.iHeight >= 0) {
            // With iHeight 20 the painters get h = 18, and the next row starts 21 pixels further
            // down because of the separating line.
            const int h = label.iHeight - 2, top = wf.top() + y;
            if (IsRowDrawable(scene, label, k, hasColumns)) {
                B.setPen(PaletteColour(int(label.uiColor)));
                // Only A is clipped to the row; B keeps the clip that DrawView set for the whole
                // label area.
                A.setClipRect(QRect(QPoint(wf.left(), top), QPoint(wf.left() + Ww - 1, top + h)));
                const bool expanded = label.uiFlags & kChFlagExpanded;
                switch (label.iType) {
                case kLabelSignal:
                    // An empty index range or a label without channels leaves the stripe bare
                    // rather than showing a status row.
                    if (Ww > 0 && h > 0 && window.lastIndex >= window.firstIndex && label.piChannel &&
                        label.iChCount != 0)
                        DrawChannelRow(A, B, scene, window, label, wf.left(), top, Ww, h, 0);
                    break;
                case kLabelGroup:
                    if (expanded)
                        DrawExpandedBusRow(A, B, scene, window, label, wf.left(), top, Ww, h);
                    else
                        DrawBusRow(A, B, scene, window, label, wf.left(), top, Ww, h);
                    break;
                case kLabelDecode:
                    // The expanded flag alone is not enough for a decode row: the scene must also
                    // say that row k can expand. Otherwise the compact painter runs, and without
                    // that callback nothing is drawn.
                    if (expanded && IsRowExpandable(scene, k))
                        DrawExpandedDecodeRow(A, B, scene, window, label, wf.left(), top, Ww, h, k);
                    else if (scene.drawDecodeRow)
                        scene.drawDecodeRow(A, B, scene, window, label, wf.left(), top, Ww, h, k);
                    break;
                case kLabelScope:
                    DrawZuvAnalogRow(A, &B, scene, window, label, wf.left(), top, Ww, h, false);
                    break;
                case kLabelExtScope:
                    DrawDsoAnalogRow(A, B, scene, window, label, wf.left(), top, Ww, h);
                    break;
                default:
                    break;
                }
            } else {
                DrawStatusRow(A, B, scene, label, wf.left(), top, Ww, h);
            }
            // Without this, what DrawView paints with A afterwards would stay cut to the last
            // drawn row.
            A.setClipping(false);
        }
        y += label.iHeight + 1;
        if (y >= Wh)
            break;
    }
}

} // namespace

// The order of the steps matters, since later ones paint over earlier ones: background, stripes,
// rows, information columns, gaps, marker highlight, ruler and cursor bar, captions, comment
// outline and finally the frame.
void DrawView(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window)
{
    const QColor background = scene.paMode ? QColor(203, 230, 230) : QColor(200, 229, 255);
    const QRect &wf = scene.waveform;
    const int Ww = wf.width(), Wh = wf.height();
    const int viewW = scene.viewSize.width(), viewH = scene.viewSize.height();
    const int hs = scene.hScrollHeight, vs = scene.vScrollWidth;
    const bool entries = scene.lists && scene.lists->EntryCount() > 0;

    B.setFont(scene.valueFont);
    A.fillRect(QRect(0, 0, viewW, viewH), background);
    // A QRect made from two points includes both corners: a view 800 wide with a scroll bar of 16
    // is black from x = 0 to 782, and the rest keeps the background colour.
    A.fillRect(QRect(QPoint(0, 0), QPoint(viewW - vs - 2, viewH - hs - 2)), Qt::black);
    // Keeps what B draws for half-scrolled rows from running above or below the label area.
    B.setClipRect(QRect(QPoint(0, scene.labelArea.top()), QPoint(viewW - 1, scene.labelArea.bottom())));

    // Stripes run over the whole table, so they continue below the last label.
    int y = -scene.labelScroll;
    for (int k = 0; k < scene.labelTableSize && scene.labels; ++k) {
        const int height = scene.labels[k].iHeight;
        if (y + height >= 0)
            A.fillRect(QRect(QPoint(wf.left(), wf.top() + y), QPoint(wf.left() + Ww - 1, wf.top() + y + height - 1)),
                       (k & 1) ? QColor(64, 64, 64) : QColor(Qt::black));
        // The same step as in DrawRows, so each stripe lies exactly behind its row.
        y += height + 1;
        if (y >= Wh)
            break;
    }
    if (scene.labels)
        DrawRows(A, B, scene, window);

    using ColumnPainter = void (*)(QPainter &, QPainter &, const WaveformScene &);
    const ColumnPainter painters[kInfoColumnCount] = {DrawChannelColumn, DrawValueColumn, DrawTriggerColumn,
                                                      DrawActivityColumn};
    for (int c = 0; c < kInfoColumnCount; ++c) {
        if (!scene.showColumn[c] || !scene.labels)
            continue;
        const QRect &col = scene.column[c];
        // The clip is one pixel narrower on each side, so a column painter working through B
        // cannot touch the column's edges.
        B.setClipRect(QRect(QPoint(col.left() + 1, col.top()), QPoint(col.right() - 1, col.bottom())));
        painters[c](A, B, scene);
        B.setClipping(false);
    }
    // Needed when no column was shown: the label area clip would otherwise still cut off the ruler
    // and the captions.
    B.setClipping(false);

    // The gaps are filled after the rows and columns so that they cover anything drawn into them.
    A.fillRect(scene.labelGap, background);
    for (int c = 0; c < kInfoColumnCount; ++c)
        if (scene.showColumn[c])
            A.fillRect(scene.columnGap[c], background);
    A.setPen(Qt::black);
    A.drawLine(0, viewH - hs - 2, viewW - 1, viewH - hs - 2);

    if (!scene.dataBusy && scene.gotoMarker && entries && scene.gotoMarkerTS >= window.start) {
        const int xm = XOfTime(scene, window, scene.gotoMarkerTS);
        // The band of 50 pixels on either side of the marker keeps its look and the rest is XORed
        // with grey. With the area from x = 200, 600 wide, and the marker at 230, lo is 200 and hi
        // is 280; the left rectangle then ends at 199, has no width and paints nothing.
        const int lo = std::max(xm - 50, wf.left()), hi = std::min(xm + 50, wf.left() + Ww);
        const QPainter::CompositionMode mode = A.compositionMode();
        A.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        A.fillRect(QRect(QPoint(wf.left(), wf.top()), QPoint(lo - 1, wf.top() + Wh - 1)), QColor(50, 50, 50));
        A.fillRect(QRect(QPoint(hi, wf.top()), QPoint(wf.left() + Ww - 1, wf.top() + Wh - 1)), QColor(50, 50, 50));
        // The old mode must come back, or the later lines and fills made with A would be XORed
        // too.
        A.setCompositionMode(mode);
    }

    B.setPen(Qt::black);
    DrawTimeRuler(A, B, scene, window);
    DrawCursorBar(A, B, scene, window, Ww);

    const QString cell = QStringLiteral("Time/Div = ") + FormatTimePs(TimeDivPs(scene.timeDivIndex), false, false, false);
    const int tw = QFontMetrics(B.font()).horizontalAdvance(cell);
    B.drawText(QRect(QPoint(scene.labelArea.left(), scene.cursorBar.top()), QPoint(wf.left() - 1, scene.timeRuler.top() - 1)),
               Qt::AlignLeft | Qt::AlignVCenter, cell);
    if (!scene.dataBusy) {
        // The triangle starts where the text ends, so tw has to be measured with the font that the
        // text is drawn in.
        const int xt = scene.labelArea.left() + tw, yt = scene.timeRuler.top();
        const QPoint mark[3] = {QPoint(xt + 6, yt - 6), QPoint(xt + 6, yt), QPoint(xt, yt)};
        B.setBrush(Qt::black);
        B.setPen(Qt::black);
        B.drawPolygon(mark, 3);
        B.setBrush(Qt::NoBrush);
    }

    B.setPen(scene.enabled ? QColor(Qt::black) : QColor(Qt::gray));
    B.setFont(scene.arial9);
    const QRect &la = scene.labelArea;
    B.drawText(QRect(QPoint(la.left() + 5, la.bottom()), QPoint(la.right() + 5, la.bottom() + hs - 1)),
               Qt::AlignLeft | Qt::AlignVCenter, WaveformAreaText::tr("Label"));
    for (int c = 0; c < kInfoColumnCount; ++c) {
        if (!scene.showColumn[c])
            continue;
        const QRect &col = scene.column[c];
        B.drawText(QRect(QPoint(col.left() + 5, col.bottom()), QPoint(col.right() + 5, col.bottom() + hs - 1)),
                   Qt::AlignLeft | Qt::AlignVCenter, WaveformAreaText::tr(kColumnTitles[c]));
    }

    if (scene.commentAddState == 2) {
        const QPainter::CompositionMode mode = A.compositionMode();
        A.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        A.setPen(QPen(Qt::white, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        const QPoint a = scene.commentStart, b = scene.commentEnd;
        // Going through all four corners and back to the first closes the outline whichever way
        // the comment rectangle was dragged.
        const QPoint outline[5] = {a, QPoint(a.x(), b.y()), b, QPoint(b.x(), a.y()), a};
        A.drawPolyline(outline, 5);
        A.setCompositionMode(mode);
    }

    A.setPen(QColor(140, 140, 140));
    A.setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect reach one pixel past the rectangle, so in a view 800 wide the
    // right edge falls on x = 799, the last column.
    A.drawRect(QRect(QPoint(0, 0), QPoint(viewW - 2, viewH - 2)));
}

} // namespace jx::waveform
