// Digital channel and bus rows: one image per pane, the rows drawn into the digital pane's.
#include "libs/scopedraw/TraceBuilder.h"
#include "libs/scopedraw/scopedraw.h"

#include "common/format/BusValueFormat.h"
#include "common/format/ScopeNames.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeArithmetic.h"
#include "common/scope/wave/LogicWaves.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using jx::scope::TruncToI64;

namespace {

// The window of samples a row walks and where its first sample lies.
struct RowWalk
{
    // Usually one sample left of the screen, so that the trace enters from beyond the edge.
    int64_t first = 0;
    // Inclusive, so loops run up to and including it.
    int64_t last = 0;
    double x = 0.0;    // pixel of `first`
    double step = 0.0; // pixels per sample
};

// Returns false, leaving walk untouched, when there is no sample or no usable time base; callers
// must then draw nothing.
template <typename View>
bool WalkOf(const View &view, const TRIG_INFO &info, const CtrlPanelParam &param, int pane, int w, RowWalk *walk)
{
    const int64_t length = view.GetLength();
    if (length <= 0 || info.digitalSampleRate <= 0 || param.i64TimeDiv <= 0 || w <= 0)
        return false;
    const int64_t period = 1000000000000LL / info.digitalSampleRate;
    const int64_t i0 = TruncToI64(view.PixelToIndex(param, 0, pane, w));
    const int64_t i1 = TruncToI64(view.PixelToIndex(param, w, pane, w));
    // One more sample on each side, within the record: with 1000 samples, a screen from 50 to 149
    // walks 49 to 150, while one from 0 to 999 stays as it is.
    walk->first = i0 > 0 ? i0 - 1 : i0;
    walk->last = i1 < length - 1 ? i1 + 1 : i1;
    walk->x = view.IndexToPixel(param, double(walk->first), pane, w);
    // The screen is 10 divisions wide. With w = 1000, a time per division of 1000000 and a period
    // of 10000, the step is 1000 / 10000000 * 10000 = 1 pixel per sample.
    walk->step = double(w) / (double(param.i64TimeDiv) * 10.0) * double(period);
    return true;
}

QColor RowColor(int8_t colorIndex)
{
    return colorIndex == -1 ? QColor(Qt::white) : dso::ChannelColor(colorIndex);
}

// The clamp comes before the cast, because converting a double outside the range of int is
// undefined.
int Trunc(double x) { return int(std::clamp(std::trunc(x), -1e9, 1e9)); }

// Bounds the loops over a row's channels whatever width the settings hold.
int RowWidth(const LA_CH_SETTING &row) { return std::clamp<int>(row.width, 0, 32); }

} // namespace

// Makes an image for each pane in use, but only the digital pane's receives rows; the others stay
// transparent. Each row is handed to the channel or bus painter with a rectangle in image
// coordinates.
void DsoDisplay::ConvertDigitalWaveToPixmap(WAVE_DATA *data, const PAINT_SETTING &setting)
{
    const CtrlPanelParam &cp = setting.param;
    if (!data || !cp.bDigitalOn || data->buffers.isEmpty() || data->digitalCodes.isEmpty()) {
        // The screen set is emptied whichever set this pass draws.
        std::lock_guard<std::mutex> locker(pixmapMutex);
        digitalPixmaps.clear();
        return;
    }
    const QList<DigitalLine> &rows = cp.listDigitalLine;
    QList<QImage> images;
    for (int p = 0; p < std::min(cp.iPanelCount, kPaintPanes); ++p) {
        // Without rows no image is made, which also keeps the row height below from dividing by
        // zero.
        if (setting.ctrlRects[p].isEmpty() || rows.isEmpty())
            continue;
        const QRect plot = setting.Rect(p, CtrlRect::kPlot);
        QImage image = scopedraw::TransparentImage(plot);
        if (p == cp.bDigitalPanel && !image.isNull()) {
            const QRect area = setting.Rect(p, CtrlRect::kDigitalLabels);
            const int rh = area.height() / rows.size();
            // From window to image coordinates: the image starts at the plot's top edge.
            int y = area.top() - plot.top();
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            // y advances in the loop header, so a skipped row still keeps its place.
            for (int j = 0; j < rows.size(); ++j, y += rh) {
                const LA_CH_SETTING &row = rows[j];
                // Reaches one pixel into the next row: with rh = 20 the first covers 0 to 20 and
                // the next starts at 20.
                const QRect rect(QPoint(0, y), QPoint(image.width() - 1, y + rh));
                // The first channel decides whether the row is drawn, for a bus as well.
                const int ch0 = row.channels[0];
                if (row.kind > LA_CH_SETTING::kKindBus || ch0 >= data->digitalCodes.size() ||
                    data->digitalCodes[ch0] == 0)
                    continue;
                // Every other row is shaded, counting skipped rows too, so the stripes do not
                // shift when a channel drops out.
                if (j % 2 == 0)
                    painter.fillRect(rect, QColor(64, 64, 64));
                if (row.kind == LA_CH_SETTING::kKindChannel) {
                    std::unique_ptr<LaWaveBase> view(data->CreateLaChWave(ch0));
                    if (view)
                        ConvertLaChToPixmap(&painter, view.get(), row, *data, p, setting, rect);
                } else {
                    // The order is the row's own, the same order in which the label takes its
                    // bits.
                    QList<int> channels;
                    for (int k = 0; k < RowWidth(row); ++k)
                        channels.append(row.channels[k]);
                    std::unique_ptr<LaBusWaveBase> view(data->CreateLaBusWave(channels));
                    if (view)
                        ConvertLaBusToPixmap(&painter, view.get(), *data, row, 0, p, setting, rect);
                }
            }
        }
        images.append(image);
    }
    StoreLayers(setting.altImageSet ? altDigitalPixmaps : digitalPixmaps, images);
}

// Collects the whole trace as one list of points and strokes it once. With more samples than
// columns it condenses each column; otherwise it visits every sample.
void DsoDisplay::ConvertLaChToPixmap(QPainter *painter, LaWaveBase *view, const LA_CH_SETTING &row,
                                     const TRIG_INFO &info, int pane, const PAINT_SETTING &setting, QRect r)
{
    RowWalk walk;
    const int w = r.right() - r.left() + 1;
    if (!painter || !view || !WalkOf(*view, info, setting.param, pane, w, &walk))
        return;
    // Two pixels of margin at top and bottom keep neighbouring rows apart.
    const int yHigh = r.top() + 2;
    const int yLow = r.bottom() - 2;
    auto yOf = [&](bool level) { return level ? yHigh : yLow; };
    std::vector<QPointF> points;
    points.reserve(size_t(4) * size_t(w) + 8);
    double x = walk.x;
    bool level = view->GetBit(walk.first);
    if (w < walk.last - walk.first + 1) {
        // Decimated: per column its first level and whether it reached 1 and 0.
        bool f = level, hm = level, lm = level;
        // One column before the first sample, so that the first pass through the loop opens a new
        // column.
        int column = Trunc(x) - 1;
        for (int64_t j = walk.first; j <= walk.last; ++j, x += walk.step) {
            const bool bit = view->GetBit(j);
            const int cx = Trunc(x);
            if (cx != column) {
                // Closes a column: its first level, its highest, its lowest, then the level the
                // next column opens with. Samples 0, 1, 0 give low, high, low, so a pulse narrower
                // than a pixel stays visible.
                for (bool l : {f, hm, lm, bit})
                    points.emplace_back(column, yOf(l));
                column = cx;
                f = hm = lm = bit;
            } else if (bit) {
                hm = true;
            } else {
                lm = false;
            }
        }
    } else {
        for (int64_t j = walk.first; j <= walk.last; ++j, x += walk.step) {
            const bool bit = view->GetBit(j);
            // The old level is added at the same x to make the edge vertical: a rise at x = 40
            // gives (40, yLow) and then (40, yHigh).
            if (bit != level)
                points.emplace_back(Trunc(x), yOf(level));
            points.emplace_back(Trunc(x), yOf(bit));
            level = bit;
        }
    }
    // The path starts from the first point, so there must be one.
    if (points.empty())
        return;
    QPainterPath path(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    painter->setPen(RowColor(row.colorIndex));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
}

// Draws a cell for each stretch of constant value, with the value as text where it fits. Changes
// that fall into the same pixel column are merged into one boundary; the last cell is finished
// after the loop, since no change closes it.
void DsoDisplay::ConvertLaBusToPixmap(QPainter *painter, LaBusWaveBase *view, const TRIG_INFO &info,
                                      const LA_CH_SETTING &row, int64_t, int pane, const PAINT_SETTING &setting,
                                      QRect r)
{
    RowWalk walk;
    const int w = r.right() - r.left() + 1;
    const int width = RowWidth(row);
    if (!painter || !view || width == 0 || !WalkOf(*view, info, setting.param, pane, w, &walk))
        return;
    const int top = r.top() + 2;
    const int bottom = r.bottom() - 2;
    const int mid = (top + bottom) / 2;
    // The value buffer holds the first 16 channels of the bus.
    const int bits = std::min(width, 16);
    // Packs the bus into consecutive bits: bit k of the text comes from the value's bit number
    // channels[k]. With channels 4 and 5, a value of 0x20 becomes 2. Channel numbers from 64 up
    // are left out, as the shift would be undefined.
    auto textOf = [&](int64_t value) {
        uint8_t buffer[2] = {0, 0};
        for (int k = 0; k < bits; ++k)
            if (row.channels[k] < 64 && (uint64_t(value) >> row.channels[k]) & 1)
                buffer[k / 8] |= uint8_t(1u << (k % 8));
        return dso::FormatBusValue(buffer, 2, bits, row.radix);
    };
    const QFontMetrics metrics(painter->font());
    const uint8_t all[2] = {0xFF, 0xFF};
    // Estimated from the text of an all-ones value, so narrow cells are rejected without
    // formatting their own value.
    const int minLabel = dso::FormatBusValue(all, 2, bits, row.radix).size() * metrics.horizontalAdvance(QLatin1Char('0'));
    const bool fitsVertically = metrics.height() < r.height();
    const QColor pen = RowColor(row.colorIndex);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // Measures the actual text as well and omits it if it is wider than the cell.
    auto label = [&](int64_t value, int left, int right) {
        const QString text = textOf(value);
        if (metrics.horizontalAdvance(text) <= right - left)
            painter->drawText(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), Qt::AlignCenter, text);
    };

    QPainterPath path;
    const double x0 = walk.x;
    double x = walk.x;
    // One pixel before the first sample, so a change just after it still has a column to close.
    int sx = Trunc(x) - 1;
    int64_t pv = view->GetValue(walk.first);
    bool changed = false;
    // The slant of a cell's ends shrinks with its width: spans of 1, 2 and 3 pixels give 0, 1 and
    // 2.
    auto inset = [](int span) { return span > 2 ? 2 : span / 2; };
    for (int64_t j = walk.first; j <= walk.last; ++j, x += walk.step) {
        const int64_t v = view->GetValue(j);
        const int cx = Trunc(x);
        // Remembers a change that falls within the current column until the walk reaches a new
        // one.
        changed = changed || v != pv;
        if (cx != sx && changed) {
            const int span = cx - sx;
            const int d = inset(span);
            // A cell starting at the screen's edge is left open there, because its value may have
            // begun earlier.
            if (sx == 0) {
                path.moveTo(d, top);
                path.lineTo(cx - d, top);
                path.lineTo(cx, mid);
                path.lineTo(cx - d, bottom);
                path.lineTo(d, bottom);
            } else {
                // With sx = 100 and cx = 140 the tips lie at 100 and 140, and the flat edges run
                // from 102 to 138.
                path.moveTo(sx + d, bottom);
                path.lineTo(sx, mid);
                path.lineTo(sx + d, top);
                path.lineTo(cx - d, top);
                path.lineTo(cx, mid);
                path.lineTo(cx - d, bottom);
                path.lineTo(sx + d, bottom);
            }
            // The bar marks a change at exactly this sample; one remembered from an earlier column
            // gets only the cell's end.
            if (v != pv) {
                path.moveTo(cx, bottom);
                path.lineTo(cx, top);
            }
            // The text is pv, the value held before this sample, since the cell being closed lies
            // to its left.
            if (cx > sx + minLabel && fitsVertically)
                label(pv, sx, cx);
            sx = cx;
            changed = false;
        }
        pv = v;
    }
    // Computed afresh from the start, because x has already moved one step past the last sample.
    const int endX = Trunc(double(walk.last - walk.first) * walk.step + x0);
    if (sx < endX) {
        const int d = inset(endX - sx);
        // At the end of the record the cell is closed on the right. Otherwise it stays open there,
        // as the value goes on beyond the screen.
        if (walk.last >= view->GetLength() - 1) {
            path.moveTo(sx, top);
            path.lineTo(endX - d, top);
            path.lineTo(endX - d, mid);
            path.lineTo(endX - d, bottom);
            path.lineTo(sx, bottom);
        } else if (sx == 0) {
            path.moveTo(0, top);
            path.lineTo(endX, top);
            path.moveTo(0, bottom);
            path.lineTo(endX, bottom);
        } else {
            // Begins inside the screen, so the left side is closed and only the right is open.
            path.moveTo(endX, top);
            path.lineTo(sx, top);
            path.lineTo(sx, bottom);
            path.lineTo(endX, bottom);
        }
        label(pv, sx, endX);
    }
    // Stroked once at the end, so the outlines lie over the labels already drawn.
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
}

QList<QImage> DsoDisplay::DigitalLayers(bool altSet) const
{
    // The lock is held until the list has been copied, so a set being stored cannot be seen half
    // replaced.
    std::lock_guard<std::mutex> locker(pixmapMutex);
    return altSet ? altDigitalPixmaps : digitalPixmaps;
}
