/*
 * Turns one channel's samples into a short list of column and value pairs, then paints that list
 * onto an image. Gathering needs no painter and takes one of three routes: interpolated points
 * when few samples fill the width, per-column extremes when samples outnumber columns, and plain
 * samples otherwise. The route is kept as a mode beside the points, scale and colour, and drawing
 * picks its method from that mode and the painter's target. Values stay in channel units until
 * drawing, where the image height turns them into rows.
 */
#include "libs/scopedraw/TraceBuilder.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeArithmetic.h"
#include "common/scope/wave/WaveBase.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace scopedraw {

namespace {

constexpr uint64_t kInterpolateBit = 0x1000;
constexpr uint64_t kDotsBit = 0x2000;
// Largest count handed to Interpolate, and the numerator for points per sample: 400 / 50 gives 8,
// 400 / 150 gives 2. A larger count would make that integer quotient 0 and the step a division by
// zero.
constexpr int kMaxInterpolated = 400;

// Rows and columns far outside an image are kept finite for the painter.
int ToPixel(double v)
{
    constexpr double kFar = 1 << 22;
    // NaN has to be caught before the clamp, which would pass it through, and converting NaN to
    // int is undefined.
    if (std::isnan(v))
        return 0;
    // Truncation goes toward zero, so -0.7 and 0.7 both land on 0; Decimated has to allow for this
    // double-width column.
    return int(std::trunc(std::clamp(v, -kFar, kFar)));
}

struct PointSink
{
    // Both vectors get their full size here so that add can write by index; entries from count on
    // are filler and must not be read. The sink holds a reference, so the trace has to outlive it.
    PointSink(TracePoints &points, const TraceFrame &frame) : trace(points), width(frame.width)
    {
        trace.xs.resize(frame.capacity);
        trace.values.resize(frame.capacity);
    }
    TracePoints &trace;
    int width;
    bool full() const { return size_t(trace.count) >= trace.xs.size(); }
    void add(int x, double v)
    {
        // Points past the capacity are dropped silently. Decimated relies on this, as it does not
        // test full() itself; the capacity is a multiple of four, so its groups are not cut.
        if (full())
            return;
        trace.xs[size_t(trace.count)] = x;
        trace.values[size_t(trace.count)] = v;
        ++trace.count;
    }
};

// A decimated trace is vertical runs, one per column, joined by level runs where the next column
// opens: the pixels its path lights, written straight into the image, which is many times
// faster than stroking a path of four points a column.
void EmitColumns(QImage &image, const TracePoints &sink, const TraceScale &scale, const QColor &color)
{
    const int w = image.width();
    const int h = image.height();
    // Alpha is forced to 255 because the image is premultiplied: with full alpha the plain RGB
    // values are already valid, with less they would need scaling.
    const QRgb pixel = color.rgba() | 0xFF000000u;
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    auto put = [&](int x, int y) { reinterpret_cast<QRgb *>(bits + stride * y)[x] = pixel; };
    const TracePoints &frame = sink;
    int previousColumn = 0;
    int previousRow = 0;
    // Each group of four holds the column's opening, largest and smallest values and the value
    // that opens the next column.
    for (int i = 0; i + 3 < sink.count; i += 4) {
        const int column = frame.xs[size_t(i)];
        int rows[4];
        for (int k = 0; k < 4; ++k)
            rows[k] = ValueToRow(frame.values[size_t(i + k)], scale, h);
        // Fills columns that received no sample. With groups at columns 5 and 9, columns 6 to 8
        // are lit at the row of the fourth value of group 5, which is also the opening value of
        // group 9, so the trace stays connected.
        if (i > 0 && column > previousColumn + 1 && previousRow >= 0 && previousRow < h) {
            for (int x = std::max(previousColumn + 1, 0); x < std::min(column, w); ++x)
                put(x, previousRow);
        }
        if (column >= 0 && column < w) {
            // Clipping the run to the image also handles runs wholly outside it: top then exceeds
            // bottom and the loop draws nothing.
            const int top = std::max(*std::min_element(rows, rows + 4), 0);
            const int bottom = std::min(*std::max_element(rows, rows + 4), h - 1);
            for (int y = top; y <= bottom; ++y)
                put(column, y);
        }
        previousColumn = column;
        previousRow = rows[3];
    }
}

} // namespace

void EmitTrace(QPainter &painter, const TracePoints &trace, int height)
{
    if (trace.count == 0 || trace.mode == TracePoints::Mode::None)
        return;
    const TraceScale &scale = trace.scale;
    QImage *image = painter.device() && painter.device()->devType() == QInternal::Image
                        ? static_cast<QImage *>(painter.device())
                        : nullptr;
    // Raw pixel writes ignore the painter's transform and composition mode, so the direct route is
    // taken only when neither would change the result and the pixel layout is the one EmitColumns
    // writes.
    if (trace.mode == TracePoints::Mode::Columns && image && image->format() == QImage::Format_ARGB32_Premultiplied &&
        !image->isNull() && painter.transform().isIdentity() &&
        painter.compositionMode() == QPainter::CompositionMode_SourceOver) {
        EmitColumns(*image, trace, scale, trace.color);
        return;
    }
    painter.setPen(QPen(trace.color));
    if (trace.mode == TracePoints::Mode::Dots) {
        for (int i = 0; i < trace.count; ++i)
            painter.drawPoint(trace.xs[size_t(i)], ValueToRow(trace.values[size_t(i)], scale, height));
        return;
    }
    // Columns traces on other targets arrive here too; stroking their points in order gives the
    // same vertical runs and joins.
    QPainterPath path;
    path.moveTo(trace.xs[0], ValueToRow(trace.values[0], scale, height));
    for (int i = 1; i < trace.count; ++i)
        path.lineTo(trace.xs[size_t(i)], ValueToRow(trace.values[size_t(i)], scale, height));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

namespace {

// Interpolated points from entry 200 on, until one lies at or past the right edge.
void Interpolated(WaveBase &view, int64_t from, int count, double x, double step, const TraceScale &scale,
                  PointSink &sink)
{
    // Interpolate must run first, since the loop below reads its results.
    view.Interpolate(view, int(from), count);
    for (int k = 200; k < SinX_Helper::kBufferEntries && !sink.full(); ++k) {
        const int column = ToPixel(x);
        // Interpolated entries are in thousandths of a code, so they are divided by 1000 before
        // the usual scaling.
        sink.add(column, view.GetInterpolated(k) / 1000.0 * scale.k - scale.b);
        // The test follows the add so that the line reaches the right edge instead of stopping
        // short of it.
        if (column >= sink.width)
            break;
        x += step;
    }
}

// Min/max decimation: per column its first, largest and smallest code and the code that opens
// the next column. What the last column gathers is not emitted.
void Decimated(WaveBase &view, int64_t first, int64_t last, double x, double step, const TraceScale &scale,
               PointSink &sink)
{
    // Starting one column to the left makes the first sample count as a column change, so a group
    // of four equal values opens the trace.
    int column = ToPixel(x) - 1;
    int opening = view.GetSample(int(first));
    int largest = opening;
    int smallest = opening;
    // The x range that truncates to `column`, for columns 1 and up: a sample inside it needs no
    // conversion. Elsewhere (lo > hi) every sample takes the full test.
    double lo = 1.0;
    double hi = 0.0;
    for (int64_t j = first; j <= last; ++j) {
        const int s = view.GetSample(int(j));
        if (x >= lo && x < hi) {
            largest = std::max(largest, s);
            smallest = std::min(smallest, s);
        } else {
            const int at = ToPixel(x);
            if (at == column) {
                largest = std::max(largest, s);
                smallest = std::min(smallest, s);
            } else {
                // If column 7 gathers 5, 9, 3 and then 6 falls in column 8, the codes emitted at 7
                // are 5, 9, 3, 6, and 6 starts column 8 as opening, largest and smallest.
                sink.add(column, opening * scale.k - scale.b);
                sink.add(column, largest * scale.k - scale.b);
                sink.add(column, smallest * scale.k - scale.b);
                sink.add(column, s * scale.k - scale.b);
                column = at;
                opening = largest = smallest = s;
                // Column 0 is left out because it also takes x between -1 and 0, and the far end
                // because clamping piles values up there.
                const bool fast = at >= 1 && at < (1 << 22) - 1;
                lo = fast ? double(at) : 1.0;
                hi = fast ? double(at) + 1.0 : 0.0;
            }
        }
        x += step;
    }
}

void EverySample(WaveBase &view, int64_t first, int64_t last, double x, double step, const TraceScale &scale,
                 PointSink &sink)
{
    for (int64_t j = first; j <= last && !sink.full(); ++j) {
        sink.add(ToPixel(x), view.GetSample(int(j)) * scale.k - scale.b);
        x += step;
    }
}

} // namespace

// onScreen is computed from screenTime, so screenTime must stay declared before it in the class. A
// period of zero or less gives 0 samples instead of a division by zero.
TraceFrame::TraceFrame(int w, int h, int64_t timePerDiv, int64_t samplePeriod, bool rollMode)
    : width(w), height(h), screenTime(jx::scope::SatMul(timePerDiv, 10)), period(samplePeriod),
      onScreen(samplePeriod > 0 ? screenTime / samplePeriod : 0), roll(rollMode),
      capacity(w > 0 ? size_t(4) * size_t(w) + 40 : 0)
{
}

TraceScale ScaleOf(const WaveScaleRecord &record, int64_t voltPerDiv, double position)
{
    TraceScale scale;
    scale.k = record.probeFactor * record.voltsPerCode;
    // Folds zero code and offset into one constant. With 0.01 volts per code, zero code 128,
    // offset 0 and probe factor 10, k is 0.1 and b is 12.8, so code 148 becomes 2.0.
    scale.b = (record.voltsPerCode * record.zeroCode - record.offset) * record.probeFactor;
    scale.voltPerDiv = voltPerDiv;
    scale.position = position;
    return scale;
}

// Eight divisions span height + 1 rows, and larger values give smaller rows. At height 400,
// 1000000 µV per division and position 0, value 1 gives 401 / 8 = 50.125, so row 200 - 50 = 150.
// Volt/div must not be 0, as it is the divisor.
int ValueToRow(double value, const TraceScale &scale, int height)
{
    const double n = double(scale.voltPerDiv) * scale.position / 1e6 * (height + 1);
    const double s = double(jx::scope::SatMul(8, scale.voltPerDiv)) / 1e6;
    return int(std::trunc(height * 0.5)) - ToPixel(((height + 1) * value + n) / s);
}

TracePoints GatherTrace(WaveBase &view, const CtrlPanelParam &param, int item, const TraceFrame &frame,
                        const TraceScale &scale, uint64_t channelWord, const QColor &color, TraceStyle style)
{
    TracePoints trace;
    trace.scale = scale;
    trace.color = color;
    const int64_t length = view.GetLength();
    // The mode is still None here, which makes EmitTrace skip the trace.
    if (length <= 0 || scale.voltPerDiv == 0 || !frame.Drawable())
        return trace;
    const int w = frame.width;
    const int64_t i0 = jx::scope::TruncToI64(view.PixelToIndex(param, 0, item, w));
    const int64_t i1 = jx::scope::TruncToI64(view.PixelToIndex(param, w, item, w));
    // Taking a neighbour outside each edge lets the line enter and leave the image instead of
    // starting inside it. Index 12 at pixel 0 starts at 11; index 0 or less starts at 0.
    const int64_t first = i0 >= 1 ? i0 - 1 : 0;
    const int64_t last = i1 < length - 1 ? i1 + 1 : i1;
    double x = view.IndexToPixel(param, double(first), item, w);
    // Pixels per sample: 1000 columns, 10000000 ps across the screen and 20000 ps per sample give
    // 2.
    double step = double(w) / double(frame.screenTime) * double(frame.period);
    PointSink sink(trace, frame);

    if (!frame.roll && (channelWord & kInterpolateBit) && frame.onScreen <= 100) {
        const int count = int(std::max<int64_t>(last - first - 2, 50));
        if (count <= kMaxInterpolated) {
            step /= double(kMaxInterpolated / count);
            Interpolated(view, std::max<int64_t>(0, first - count), count, x, step, scale, sink);
            trace.mode = TracePoints::Mode::Line;
            return trace;
        }
    }
    // With 1000 columns, 1000 samples are still drawn one by one and 1001 are decimated.
    const bool decimate = int64_t(w) < last - first + 1;
    if (decimate)
        Decimated(view, first, last, x, step, scale, sink);
    else
        EverySample(view, first, last, x, step, scale, sink);
    trace.mode = decimate ? TracePoints::Mode::Columns
                 : style == TraceStyle::Auto && (channelWord & kDotsBit) ? TracePoints::Mode::Dots
                                                                         : TracePoints::Mode::Line;
    return trace;
}

TracePoints GatherWholeTrace(WaveBase &view, const TraceFrame &frame, const TraceScale &scale, uint64_t channelWord,
                             const QColor &color)
{
    TracePoints trace;
    trace.scale = scale;
    trace.color = color;
    const int64_t length = view.GetLength();
    // Screen time and period are not required here, because the step comes from the record length
    // alone.
    if (length <= 0 || scale.voltPerDiv == 0 || frame.width <= 0 || frame.height <= 0)
        return trace;
    const int w = frame.width;
    const double step = double(w) / double(length);
    PointSink sink(trace, frame);
    if (!frame.roll && (channelWord & kInterpolateBit) && length <= 100) {
        // At most 100 samples keep count between 50 and 97, so the quotient below is 4 to 8 and
        // needs no upper check.
        const int count = int(std::max<int64_t>(length - 3, 50));
        Interpolated(view, 0, count, 0.0, step / double(kMaxInterpolated / count), scale, sink);
        trace.mode = TracePoints::Mode::Line;
        return trace;
    }
    const bool decimate = int64_t(w) < length;
    if (decimate)
        Decimated(view, 0, length - 1, 0.0, step, scale, sink);
    else
        EverySample(view, 0, length - 1, 0.0, step, scale, sink);
    trace.mode = decimate                      ? TracePoints::Mode::Columns
                 : (channelWord & kDotsBit) ? TracePoints::Mode::Dots
                                            : TracePoints::Mode::Line;
    return trace;
}

std::vector<int> ChannelOrder(int selected)
{
    std::vector<int> order;
    order.reserve(CtrlPanelParam::kChannels + 1);
    for (int ch = CtrlPanelParam::kChannels - 1; ch >= 0; --ch)
        if (ch != selected)
            order.push_back(ch);
    order.push_back(selected);
    // A selected channel outside the valid range is not skipped by the loop, which leaves one
    // entry too many; the resize cuts that appended entry off again.
    order.resize(CtrlPanelParam::kChannels);
    return order;
}

QImage TransparentImage(const QRect &rect)
{
    // The format matches what EmitTrace needs for its direct route. A new QImage has undefined
    // pixels, hence the fill.
    QImage image(std::max(0, rect.width()), std::max(0, rect.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace scopedraw
