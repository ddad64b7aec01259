// Math results: a time trace per result in the panes its mask names, or an X-Y plot.
#include "libs/scopedraw/TraceBuilder.h"
#include "libs/scopedraw/scopedraw.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeArithmetic.h"
#include "common/scope/wave/WaveBase.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <memory>

using jx::scope::TruncToI64;
using namespace scopedraw;

namespace {

constexpr int kXYOperation = 4;
constexpr int kMathMaskBase = 257;

// The clamp keeps far-off positions within what an int can hold, as converting a larger double is
// undefined.
int Column(double x) { return int(std::clamp(std::trunc(x), -1e9, 1e9)); }

// The pane mask of math result r; the record holds one, for result 0.
uint32_t MathPanes(const CtrlPanelParam &cp, int r)
{
    const int at = kMathMaskBase + r;
    // An index past the end of the array gives a mask with no bits set, so that result is drawn in
    // no pane.
    return at < int(sizeof cp.iPanelMask / sizeof cp.iPanelMask[0]) ? uint32_t(cp.iPanelMask[at]) : 0u;
}

// The points of result r through `view` on the standard window of pane p, min/max per column
// when the window holds more points than columns.
TracePoints GatherMath(WaveBase &view, int r, const CtrlPanelParam &cp, int p, const TraceFrame &frame,
                       const TraceScale &scale)
{
    TracePoints trace;
    trace.scale = scale;
    trace.color = QColor(255, 0, 0);
    const int64_t length = view.GetLength();
    // The empty trace still has its scale and colour, with a count of 0. Returning here also keeps
    // the first value from being read out of an empty result.
    if (length <= 0 || !frame.Drawable())
        return trace;
    const int w = frame.width;
    // Both arrays get their full size at once, so trace.count, not their size, tells how many
    // entries are real.
    trace.xs.resize(frame.capacity);
    trace.values.resize(frame.capacity);
    auto add = [&](int x, double v) {
        // Points beyond the capacity are dropped, which keeps the writes inside the arrays.
        if (size_t(trace.count) < trace.xs.size()) {
            trace.xs[size_t(trace.count)] = x;
            trace.values[size_t(trace.count)] = v;
            ++trace.count;
        }
    };
    const int64_t i0 = TruncToI64(view.PixelToIndex(cp, 0, p, w));
    const int64_t i1 = TruncToI64(view.PixelToIndex(cp, w, p, w));
    // Widens the window by one point on each side so the trace reaches both edges. For i0 = 100
    // and i1 = 199 in a record of 1000, points 99 to 200 are used; those 102 points are reduced
    // when the pane is 100 columns wide.
    const int64_t first = i0 >= 1 ? i0 - 1 : 0;
    const int64_t last = i1 < length - 1 ? i1 + 1 : i1;
    double x = view.IndexToPixel(cp, double(first), p, w);
    // Pixels per point: 1000 columns for a screen time of 1000000 and a period of 10000 give 10.
    const double step = double(w) / double(frame.screenTime) * double(frame.period);
    const bool decimate = int64_t(w) < last - first + 1;
    double opening = view.GetValue(r, int(first)), largest = opening, smallest = opening;
    int column = Column(x) - 1;
    for (int64_t j = first; j <= last; ++j, x += step) {
        const double v = view.GetValue(r, int(j));
        if (!decimate) {
            add(Column(x), v);
            continue;
        }
        const int at = Column(x);
        if (at == column) {
            largest = std::max(largest, v);
            smallest = std::min(smallest, v);
            continue;
        }
        // Each finished column takes four entries, the last being the value that opens the next
        // column, so neighbouring columns connect.
        for (double value : {opening, largest, smallest, v})
            add(column, value);
        column = at;
        opening = largest = smallest = v;
    }
    // Records which layout the arrays hold: groups of four per column, or one entry per point.
    trace.mode = decimate ? TracePoints::Mode::Columns : TracePoints::Mode::Line;
    return trace;
}

} // namespace

// Builds one image per visible pane and draws into it each valid result whose mask has that pane's
// bit. Result r is paired with math item r, so the shorter list sets the limit. The whole list is
// then swapped in at once, into the set the setting selects.
void DsoDisplay::ConvertMathToPixmap(QList<WAVE_CAL_DATA> results, WAVE_DATA *data, const PAINT_SETTING &setting)
{
    if (!data)
        return;
    const CtrlPanelParam &cp = setting.param;
    const bool roll = cp.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
    // Integer time per sample, 10^12 divided by the rate: 1000000 gives 1000000. A rate of zero
    // gives 0 instead of a division by zero.
    const int64_t period = data->analogSampleRate > 0 ? 1000000000000LL / data->analogSampleRate : 0;
    QList<QImage> images;
    for (int p = 0; p < std::min(cp.iPanelCount, kPaintPanes); ++p) {
        // A pane without a rectangle adds no image, so a position in the list counts the panes
        // that have one and is not the pane number.
        if (setting.ctrlRects[p].isEmpty())
            continue;
        const QRect plot = setting.Rect(p, CtrlRect::kPlot);
        QImage image = scopedraw::TransparentImage(plot);
        const TraceFrame frame(image.width(), image.height(), cp.i64TimeDiv, period, roll);
        if (!image.isNull()) {
            // The painter lives only inside this block, so it has finished with the image before
            // the image is copied into the list.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            for (int r = 0; r < results.size() && r < cp.listMathItem.size(); ++r) {
                const MathItem &item = cp.listMathItem[r];
                if (!(MathPanes(cp, r) & (1u << p)) || data->scaleRecords.isEmpty() || !results[r].valid ||
                    item.i64VoltDiv == 0)
                    continue;
                if (item.iOperation == kXYOperation) {
                    ConvertMathToPixmap_Without_Time(r, p, image.width(), image.height(), int(frame.capacity),
                                                     cp.i64TimeDiv, period, frame.onScreen, results[r], data,
                                                     setting, &image, &painter);
                    continue;
                }
                std::unique_ptr<WaveBase> view(data->CreateCalWave(results[r].channel, 84));
                if (!view)
                    continue;
                // The view gets all results, not just this one, because GatherMath reads its
                // values by the index r.
                view->AddResults(results);
                TraceScale scale;
                scale.k = 1.0;
                scale.voltPerDiv = item.i64VoltDiv;
                scale.position = item.dbPosition;
                EmitTrace(painter, GatherMath(*view, r, cp, p, frame, scale), image.height());
            }
        }
        images.append(image);
    }
    StoreLayers(setting.altImageSet ? altMathPixmaps : mathPixmaps, images);
}

// Plots a result against itself: its times list supplies X and its values list Y. The width w
// serves only to find the range of points, and points past the capacity are cut off, not merged by
// column.
void DsoDisplay::ConvertMathToPixmap_Without_Time(int r, int pane, int w, int h, int capacity, int64_t, int64_t,
                                                  int64_t, WAVE_CAL_DATA result, WAVE_DATA *data,
                                                  const PAINT_SETTING &setting, QImage *, QPainter *painter)
{
    const CtrlPanelParam &cp = setting.param;
    // The pane stays below 32 because the mask test shifts a 32-bit one by it, and a larger shift
    // is undefined.
    if (!data || !painter || r < 0 || r >= cp.listMathItem.size() || pane < 0 || pane >= 32)
        return;
    const MathItem &item = cp.listMathItem[r];
    const int channels = data->analogCodes.size();
    if (item.iSource1 < 0 || item.iSource2 < 0 || item.iSource1 >= channels || item.iSource2 >= channels ||
        !(MathPanes(cp, r) & (1u << pane)) || data->scaleRecords.isEmpty() || item.i64VoltDiv == 0)
        return;
    // This view, made for the first source channel, turns the window's edges into point indexes;
    // the plotted coordinates come straight from the result.
    std::unique_ptr<WaveBase> view(data->CreateCalWave(item.iSource1, 84));
    if (!view)
        return;
    view->AddResult(result);
    const int64_t length = view->GetLength();
    if (view->GetCount(0, false) < 1 || view->GetCount(0, true) < 1 || length <= 0)
        return;
    const int64_t i0 = TruncToI64(view->PixelToIndex(cp, 0, pane, w));
    const int64_t i1 = TruncToI64(view->PixelToIndex(cp, w, pane, w));
    const int64_t first = i0 >= 1 ? i0 - 1 : 0;
    const int64_t last = i1 < length - 1 ? i1 + 1 : i1;
    TraceScale scale;
    scale.k = 1.0;
    scale.voltPerDiv = item.i64VoltDiv;
    scale.position = item.dbPosition;
    // X is read as the double the result holds (the view's point read truncates it to an integer).
    QPainterPath path;
    int drawn = 0;
    for (int64_t j = first; j <= last && drawn < capacity; ++j) {
        // The window may reach past the shorter of the two lists, so drawing ends at the first
        // point that lacks a coordinate.
        if (j >= result.times.size() || j >= result.values.size())
            break;
        // Both coordinates use the same scale and height, so a division measures as many pixels
        // across as down.
        const QPointF point(ValueToRow(result.times[int(j)], scale, h), ValueToRow(result.values[int(j)], scale, h));
        // Without the moveTo, the path would begin with a line from the origin.
        if (drawn++ == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    painter->setPen(QColor(255, 0, 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
}

QList<QImage> DsoDisplay::MathLayers(bool altSet) const
{
    std::lock_guard<std::mutex> locker(pixmapMutex);
    return altSet ? altMathPixmaps : mathPixmaps;
}
