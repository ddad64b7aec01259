// The zoom strip the logic-analyser window shows: up to four labels over the whole capture, the
// mask over what lies outside the view's window, the cursor marks, the overlap picture, and the
// strip's mouse. The rows are drawn by the row painters over a window of their own, so the view's
// own window is never touched.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/records/capture/CaptureDiagnostics.h"
#include "apps/mixscope/widgets/panels/ChannelLabel.h"
#include "apps/mixscope/waveform/paint/WaveformPainters.h"
#include "apps/mixscope/widgets/WaveformPalette.h"
#include "apps/mixscope/waveform/pictures/PictureCanvas.h"

#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using namespace jx::waveform;

namespace {

// Rows sit 16 pixels apart but are 15 high, so one pixel row of background stays free between
// neighbours.
constexpr int kStripRowPitch = 16;
constexpr int kStripRowHeight = 15;
constexpr int kMaxStripRows = 4;

// A strip position of a time far outside the capture still fits an int.
int StripX(double x)
{
    // Converting a double that does not fit an int is undefined, so the limit comes before the
    // cast. One billion also leaves room for the later sums: two limited edges add up to 2e9 at
    // most, which an int still holds.
    return int(std::clamp(x, -1e9, 1e9));
}

} // namespace

// Selection 0 means the labels selected in the view; a positive number means that many labels from
// the top. Other negative values give an empty list, because the counting loop never starts.
QList<int> WaveformZoomStrip::ZoomStripLabels(int selection) const
{
    QList<int> labels;
    if (selection == 0) {
        for (int i = 0; i < m_view.m_iLabelCount && labels.size() < kMaxStripRows; ++i)
            if (m_view.m_pLabelWidget[i] && m_view.m_pLabelWidget[i]->m_fSelected)
                labels << i;
        if (!labels.isEmpty())
            return labels;
        // With nothing selected the strip falls back to the first four labels instead of staying
        // blank.
        selection = kMaxStripRows;
    }
    // The smallest of the three limits wins: a request for 6 with 3 labels present gives 0, 1, 2.
    for (int i = 0; i < std::min({selection, m_view.m_iLabelCount, kMaxStripRows}); ++i)
        labels << i;
    return labels;
}

// The overlap picture (-2) has a fixed height of four rows, 16 * 4 + 6 = 70. Otherwise the height
// follows the rows really listed, so two selected labels give 38, and an empty list leaves the 6
// pixels of margin.
int WaveformZoomStrip::GetZoomWindowHeight(int selection) const
{
    const int n = selection == -2 ? kMaxStripRows : selection >= 0 ? int(ZoomStripLabels(selection).size()) : 0;
    return kStripRowPitch * n + 6;
}

// Gives the first and last time stamp. The outputs are written only when there are entries, so
// callers set them to 0 beforehand and test the result.
bool WaveformZoomStrip::CaptureStretch(uint64_t *ts0, uint64_t *tN) const
{
    // The zoom strip's mouse and cursor handling read outside a drawing pass: they too must keep
    // out of the lists while a capture rebuilds them.
    const bool inPass = m_view.m_gate.IsDrawing();
    if (!inPass && !m_view.m_gate.BeginDraw())
        return false;
    const uint64_t n = m_view.m_pCaptureLists->EntryCount();
    if (n > 0) {
        *ts0 = m_view.m_pCaptureLists->TimeStamp(0);
        *tN = m_view.m_pCaptureLists->TimeStamp(n - 1);
    }
    // Only a pass opened here is closed here; inside a running pass the caller still needs it.
    if (!inPass)
        m_view.m_gate.EndDraw();
    return n > 0;
}

// The window points into the caller's table instead of owning the columns. The table must outlive
// the window and must not be resized while the window is in use.
jx::waveform::WaveformWindow WaveformZoomStrip::WholeCaptureWindow(uint64_t start, uint64_t span, int columns,
                                                               std::vector<uint64_t> &table) const
{
    WaveformWindow w;
    const uint64_t n = m_view.m_pCaptureLists->EntryCount();
    w.start = start;
    // A capture with a single time stamp has a span of 0; it is raised to 1 so that the window has
    // a width.
    w.span = std::max<uint64_t>(1, span);
    w.firstIndex = 0;
    w.lastIndex = n ? n - 1 : 0;
    w.captureEnd = n ? m_view.m_pCaptureLists->TimeStamp(n - 1) : 0;
    // Without entries or columns no table is built, and callers test the window's columns pointer
    // to see whether a row can be drawn.
    if (n > 0 && columns > 0) {
        table = BuildColumnIndex(*m_view.m_pCaptureLists, w.start, w.span, columns, 0, n - 1, w.captureEnd);
        w.columns = table.data();
        w.columnCount = int(table.size());
    }
    return w;
}

void WaveformZoomStrip::DrawStripRow(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window,
                                int k, int y, int w, int h, bool drawable)
{
    const CHINFO &label = m_view.m_pChInfo[k];
    if (!drawable) {
        DrawStatusRow(A, A, scene, label, 0, y, w, h);
        return;
    }
    A.setPen(PaletteColour(int(label.uiColor)));
    // A QRect made from two points includes both, hence the -1: a row at y 16 with height 15
    // covers 16 to 30. The clip keeps a row's painting out of its neighbours.
    A.setClipRect(QRect(QPoint(0, y), QPoint(w - 1, y + h - 1)));
    switch (label.iType) {
    case kLabelSignal:
        DrawChannelRowChecked(A, B, scene, window, label, 0, y, w, h);
        break;
    case kLabelGroup:
        DrawBusRow(A, B, scene, window, label, 0, y, w, h);
        break;
    case kLabelDecode:
        // The decode painter is a callback of the scene and may be unset; the row then stays
        // empty.
        if (scene.drawDecodeRow)
            scene.drawDecodeRow(A, B, scene, window, label, 0, y, w, h, k);
        break;
    default:
        break; // analog rows come with the analog painters
    }
    // The same painter goes on to the next row, whose status text would otherwise be cut to this
    // row's rectangle.
    A.setClipping(false);
}

QPixmap WaveformZoomStrip::RenderZoomWindow(int selection, int W, int H)
{
    if (m_view.m_gate.IsBusy())
        return QPixmap();
    // The pass stays open for the whole rendering, so the nested CaptureStretch calls find it
    // running and open none of their own.
    const bool mayRead = m_view.m_gate.BeginDraw();
    // The destructor ends the pass on every return path, and only if it was really opened.
    struct EndDraw {
        CaptureBusyGate &gate;
        bool on;
        ~EndDraw()
        {
            if (on)
                gate.EndDraw();
        }
    } endDraw{m_view.m_gate, mayRead};
    // The overlap picture takes its labels from the whole view, not from ZoomStripLabels, so the
    // four-row limit does not apply to it.
    if (selection == -2 && W != 0 && H != 0) {
        QList<int> kinds, indexes;
        for (int i = 0; i < m_view.m_iLabelCount; ++i) {
            const int kind = m_view.m_pChInfo[i].iType;
            if (kind == kLabelSignal || kind == kLabelGroup || kind == kLabelScope) {
                // Groups are passed on as signals, because the overlap picture only tells scope
                // labels from the rest. Both lists grow together, so position j in one belongs to
                // position j in the other.
                kinds << (kind == kLabelScope ? kLabelScope : kLabelSignal);
                indexes << i;
            }
        }
        return RenderOverlapPicture(kinds, indexes, W, H, 0, ~0ull);
    }
    if (W <= 0 || H <= 0)
        return QPixmap();
    QImage picture(W, H, QImage::Format_ARGB32), scratch(1, 1, QImage::Format_ARGB32);
    uint64_t ts0 = 0, tN = 0;
    const bool entries = CaptureStretch(&ts0, &tN);
    // The mask, the cursor marks and the mouse's hit test scale by W - 4 as well. Changing the
    // width here alone would shift them against the rows.
    const int w = W - 4;
    std::vector<uint64_t> table;
    const WaveformWindow window = WholeCaptureWindow(ts0, entries ? tN - ts0 : 1, w, table);
    WaveformScene scene = m_view.MakeScene();
    scene.waveform = QRect(0, 0, std::max(0, w), H);
    {
        QPainter A(&picture), B(&scratch);
        // A new QImage holds undefined pixels, so the frame is painted before the rows. The
        // enclosing block ends both painters before the image is converted.
        FillPlotFrame(A, W, H);
        const QList<int> labels = ZoomStripLabels(selection);
        for (int r = 0; r < labels.size(); ++r) {
            const int k = labels[r], y = kStripRowPitch * r;
            // Here r is the place in the strip and k the label's index in the view. A last time
            // stamp of 0 also leads to the status row.
            const bool drawable = IsRowDrawable(scene, m_view.m_pChInfo[k], k, window.columns != nullptr) && tN != 0;
            DrawStripRow(A, B, scene, window, k, y, w, kStripRowHeight, drawable);
        }
    }
    return QPixmap::fromImage(picture);
}

void WaveformZoomStrip::DrawZoomMask(QPainter *p, int W, int H)
{
    uint64_t ts0 = 0, tN = 0;
    // A single entry has no stretch to map: nothing is masked, as for an empty capture.
    if (!p || !CaptureStretch(&ts0, &tN) || tN == ts0)
        return;
    // With W 504 and a capture from 0 to 1000, k is 0.5. A view starting at 200 with span 400
    // gives e = 100 and g = 300, so columns 0 to 99 and 300 to 499 are masked.
    const double k = double(W - 4) / double(tN - ts0);
    // The subtraction is done in doubles because the view may start before the first time stamp,
    // where unsigned arithmetic would wrap.
    const double from = double(m_view.m_range.m_i64ColumnStart) - double(ts0);
    const int e = StripX(from * k), g = StripX((from + double(m_view.m_range.m_i64DisplaySpan)) * k);
    const QPainter::CompositionMode mode = p->compositionMode();
    // XOR keeps the rows visible under the mask, but a second fill over the same pixels would undo
    // the first. The old mode returns before the red marks, which must be painted solid.
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor grey(96, 96, 96);
    if (e >= 1)
        p->fillRect(QRect(QPoint(0, 2), QPoint(e - 1, H - 3)), grey);
    // A view narrower than a pixel still leaves one column unmasked.
    const int g1 = e == g ? g + 1 : g;
    if (g1 <= W - 5)
        p->fillRect(QRect(QPoint(std::max(0, g1), 2), QPoint(W - 5, H - 3)), grey);
    p->setCompositionMode(mode);
    // A window under 6 pixels is hard to see, so red marks 7 wide and 3 high go above and below
    // its middle. Edges 100 and 103 give c = 101 and marks from 98 to 104.
    if (g - e < 6) {
        const int c = (e + g) / 2;
        p->fillRect(QRect(QPoint(c - 3, 0), QPoint(c + 3, 2)), QColor(255, 0, 0));
        p->fillRect(QRect(QPoint(c - 3, H - 3), QPoint(c + 3, H - 1)), QColor(255, 0, 0));
    }
}

// Returns -1 when there is no stretch to map; c must be a valid cursor index, as it is not
// checked.
int WaveformZoomStrip::ZoomCursorX(int c, int W) const
{
    uint64_t ts0 = 0, tN = 0;
    if (!CaptureStretch(&ts0, &tN) || tN == ts0)
        return -1;
    const double t = double(m_view.m_CursorInfo.i64Position[c]);
    const int x = StripX(double(W - 4) / double(tN - ts0) * (t - double(ts0)) + 2.0);
    // Cursors outside the capture stick to the nearest edge: with W 504 they stop at 2 and 500.
    return std::min(std::max(x, 2), W - 4);
}

void WaveformZoomStrip::DrawZoomCursors(QPainter *p, int W, int H)
{
    uint64_t ts0 = 0, tN = 0;
    if (!p || !CaptureStretch(&ts0, &tN) || tN == ts0)
        return;
    const QPen pen = p->pen();
    for (int c = 0; c < kCursorCount; ++c) {
        if (!m_view.m_CursorInfo.fShow[c])
            continue;
        const int x = ZoomCursorX(c, W);
        p->setPen(PaletteColour(CursorColourIndex(c)));
        p->drawLine(x, 0, x, H - 2);
        // The tip points down from the top edge. drawPolygon fills it with the brush the caller
        // has set; only the pen is changed and restored here.
        const QPoint tip[3] = {{x, 2}, {x - 2, 0}, {x + 3, 0}};
        p->drawPolygon(tip, 3);
    }
    p->setPen(pen);
}

QPixmap WaveformZoomStrip::RenderOverlapPicture(const QList<int> &kinds, const QList<int> &indexes, int W, int H,
                                                uint64_t t0,
                                           uint64_t t1)
{
    uint64_t ts0 = 0, tN = 0;
    if (indexes.isEmpty() || !CaptureStretch(&ts0, &tN))
        return QPixmap();
    if (W <= 0 || H <= 0)
        return QPixmap();
    QPixmap picture(W, H);
    {
        QPainter p(&picture);
        FillPlotFrame(p, W, H);
    }
    for (int j = 0; j < indexes.size(); ++j) {
        const int k = indexes[j];
        if (k < 0 || k >= m_view.m_iLabelCount)
            continue;
        // Each label is painted over the result of the previous one, so later labels lie on top.
        // Scope labels use the full height and the others the middle three fifths.
        picture = kinds.value(j) == kLabelScope ? DrawLabelInRange(k, t0, t1, W, H, 0, picture)
                                                : DrawLabelWholeCapture(k, t0, t1, W, H, 0, picture);
    }
    // A copy for support, only where they asked for diagnostics; the picture is returned either way.
    const QString folder = CaptureDiagnosticsFolder();
    if (QDir(folder).exists()) {
        // QSaveFile replaces the target only on commit, so a failed save leaves an earlier picture
        // intact.
        QSaveFile file(folder + QStringLiteral("DrawTest_overlap.png"));
        if (file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG"))
            file.commit();
    }
    return picture;
}

// Paints one label over the given picture and returns the result. The picture comes back unchanged
// for a bad index, a width of 0 or less, or a capture that is empty or cannot be read.
QPixmap WaveformZoomStrip::DrawLabelOver(int k, uint64_t t0, uint64_t t1, int W, int H, int y0, QPixmap picture,
                                    bool wholeCapture)
{
    uint64_t ts0 = 0, tN = 0;
    if (W <= 0 || !CaptureStretch(&ts0, &tN) || k < 0 || k >= m_view.m_iLabelCount)
        return picture;
    const uint64_t s = std::min(t0, t1);
    // The whole-capture mode ignores the later time and runs to the last entry; the range mode
    // stops at whichever comes first.
    const uint64_t e = wholeCapture ? tN : std::min(std::max(t0, t1), tN);
    // The range mode counts both ends, so 100 to 199 spans 100. A start past the capture end gives
    // 1 instead of wrapping.
    const uint64_t span = wholeCapture ? (e > s ? e - s : 0) : (e >= s ? e - s + 1 : 1);
    std::vector<uint64_t> table;
    const WaveformWindow window = WholeCaptureWindow(s, span, W, table);
    WaveformScene scene = m_view.MakeScene();
    scene.waveform = QRect(0, 0, W, H);
    // With H 100 the row starts 20 below y0 and is 60 high. A height under 5 makes h 0, and
    // nothing is drawn.
    const int fifth = H / 5;
    const int y = wholeCapture ? y0 + fifth : y0, h = wholeCapture ? 3 * fifth : H;
    QImage image = picture.toImage(), scratch(W, std::max(1, H), QImage::Format_ARGB32);
    {
        QPainter A(&image), B(&scratch);
        const bool drawable = h > 0 && IsRowDrawable(scene, m_view.m_pChInfo[k], k, window.columns != nullptr);
        if (drawable)
            DrawStripRow(A, B, scene, window, k, y, W, h, true);
    }
    return QPixmap::fromImage(image);
}

QPixmap WaveformZoomStrip::DrawLabelInRange(int k, uint64_t t0, uint64_t t1, int W, int H, int y0, QPixmap picture)
{
    return DrawLabelOver(k, t0, t1, W, H, y0, std::move(picture), false);
}

QPixmap WaveformZoomStrip::DrawLabelWholeCapture(int k, uint64_t t0, uint64_t t1, int W, int H, int y0, QPixmap picture)
{
    return DrawLabelOver(k, t0, t1, W, H, y0, std::move(picture), true);
}

// A press inside the view's window starts a pan, a press outside jumps there, and moves count only
// until the release. The pan state lives in the view, so it lasts between events.
void WaveformZoomStrip::ZoomWindowMouseEvent(QEvent *pEvent, int iZoomWidth)
{
    if (!pEvent)
        return;
    const int W = iZoomWidth;
    uint64_t ts0 = 0, tN = 0;
    const bool entries = CaptureStretch(&ts0, &tN);
    const uint64_t span = m_view.m_range.m_i64DisplaySpan;
    switch (pEvent->type()) {
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(pEvent);
        const QPoint d = wheel->angleDelta();
        const QPoint centre((m_view.m_rcWaveform.left() + m_view.m_rcWaveform.right()) / 2,
                            (m_view.m_rcWaveform.top() + m_view.m_rcWaveform.bottom()) / 2);
        // The zoom is anchored at the middle of the view's plot, since the pointer is over the
        // strip. A wheel that only reports sideways movement zooms too.
        if (!m_view.m_gate.IsBusy())
            m_view.WheelAt(centre, d.y() != 0 ? d.y() : d.x());
        break;
    }
    case QEvent::MouseButtonPress: {
        // A single entry maps no stretch: presses do nothing, as over an empty capture.
        if (!entries || tN == ts0 || W <= 0)
            break;
        auto *m = static_cast<QMouseEvent *>(pEvent);
        const int x = int(std::lround(m->localPos().x()));
        const double k = double(W - 4) / double(tN - ts0);
        const double from = double(m_view.m_range.m_i64DisplayStart) - double(ts0);
        int o = StripX(from * k), mm = StripX((from + double(span)) * k);
        // A very small window is widened so that it can be grabbed: edges 100 and 102 become 97
        // and 105.
        if (mm - o < 7) {
            o -= 3;
            mm += 3;
        }
        if (x >= o && x <= mm) {
            m_view.m_fPanning = true;
            m_view.m_ptPrevious = QPoint(x, int(std::lround(m->localPos().y())));
            m_view.setCursor(Qt::ClosedHandCursor);
            break;
        }
        const uint64_t t = x >= 0 ? uint64_t(double(tN) / W * (x + 2)) : 0;
        // The clicked time becomes the middle of the view. With W 500, tN 1000 and span 200, x 398
        // gives t = 800 and start 700. The comparisons come before the unsigned subtractions,
        // which could otherwise wrap.
        uint64_t start = x >= 0 && t >= span / 2 && span <= tN ? t - span / 2 : 0;
        if (span <= tN && start > tN - span)
            start = tN - span;
        m_view.m_range.m_i64DisplayStart = start;
        m_view.update();
        emit m_view.sig_DisplayRangeChange();
        break;
    }
    case QEvent::MouseMove: {
        if (!m_view.m_fPanning || W <= 0)
            break;
        auto *m = static_cast<QMouseEvent *>(pEvent);
        m_view.m_ptCurrent = QPoint(int(std::lround(m->localPos().x())), int(std::lround(m->localPos().y())));
        // The distance is signed so that a drag to the left moves back in time. With W 500 and tN
        // 1000, 3 pixels move the view by 6.
        const int64_t d = int64_t(double(entries ? tN : 0) / W * (m_view.m_ptCurrent.x() - m_view.m_ptPrevious.x()));
        const int64_t moved = int64_t(m_view.m_range.m_i64DisplayStart) + d;
        uint64_t start = moved < 0 ? 0 : uint64_t(moved);
        const uint64_t end = m_view.m_range.m_i64CaptureEnd;
        // A drag may go further than a click: the start can reach the capture end less half a
        // span, 900 for an end of 1000 and a span of 200.
        start = end < span / 2 ? 0 : std::min(start, end - span / 2);
        m_view.m_range.m_i64DisplayStart = start;
        m_view.setCursor(Qt::ClosedHandCursor);
        m_view.update();
        emit m_view.sig_DisplayRangeChange();
        // Each move is measured from the one before; without this step the earlier distance would
        // be added again.
        m_view.m_ptPrevious = m_view.m_ptCurrent;
        break;
    }
    case QEvent::MouseButtonRelease:
        m_view.m_fPanning = false;
        m_view.setCursor(Qt::OpenHandCursor);
        break;
    default:
        break;
    }
}
