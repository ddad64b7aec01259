// The spectrum of the first FFT item into the FFT pane's image, with its peak marks, and the
// FFT window's painting.
#include "libs/scopedraw/TraceBuilder.h"
#include "libs/scopedraw/scopedraw.h"

#include "common/format/FftFormat.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeArithmetic.h"
#include "common/scope/wave/WaveBase.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using jx::scope::TruncToI64;

namespace {

// Clamps before the cast because converting a double outside the range of int is undefined.
// Truncation goes toward zero, so 12.9 gives 12 and -0.5 gives 0.
int Column(double x) { return int(std::clamp(std::trunc(x), -1e9, 1e9)); }

// Units 0 to 2 are passed on as integers in millionths, so 0.5 becomes 500000, while unit 3 goes
// through as it is. Any other unit gives an empty text.
QString PeakText(int unit, double v)
{
    switch (unit) {
    case 0: return dso::FormatVoltageInt(TruncToI64(v * 1e6), false, false);
    case 1: return dso::FormatDbValue(TruncToI64(v * 1e6), false, false, false);
    case 2: return dso::FormatDbValue(TruncToI64(v * 1e6), false, false, true);
    case 3: return dso::FormatDegree(v, false, false);
    default: return QString();
    }
}

} // namespace

// Draws the first result with the settings of the first item; further ones are ignored. The early
// returns leave the stored spectrum alone, but once they are passed the image is replaced, even by
// a blank one when no view can be made.
void DsoDisplay::ConvertFFTToPixmap(QList<WAVE_CAL_DATA> results, WAVE_DATA *data, const PAINT_SETTING &setting)
{
    const CtrlPanelParam cp = setting.param;
    if (!data || cp.listFftItem.isEmpty() || results.isEmpty())
        return;
    const WAVE_CAL_DATA &result = results.first();
    const CtrlPanelSubItem &item = cp.listFftItem.first();
    // Anything missing keeps the previous spectrum on screen.
    if (!result.valid || !item.bOn || setting.ctrlRectsAux.size() < 3 || data->scaleRecords.isEmpty() ||
        result.values.isEmpty())
        return;
    const QRect plot = setting.ctrlRectsAux[CtrlRect::kPlot];
    const int w = plot.width(), h = plot.height();
    QImage image = scopedraw::TransparentImage(plot);
    const int64_t J = result.values.size();
    const int unit = item.iVertUnit;
    double top = 0.0, bottom = 0.0;
    if (unit >= 0 && unit <= 2) {
        // The pane spans eight divisions down from the reference level. A level of 2000000 with a
        // scale of 500000 gives a top of 2.0 and a bottom of -2.0.
        top = double(item.i64RefLevel[unit]) / 1e6;
        bottom = double(item.i64RefLevel[unit] - 8 * item.i64Scale[unit]) / 1e6;
    } else if (unit == 3) {
        top = double(item.i64RefLevel[3]);
        bottom = top - 8.0 * double(item.i64Scale[3]);
    }
    // A one-point result has no bin width; a unit without a level range has no rows.
    const int64_t K = J > 1 ? TruncToI64(double(data->analogSampleRate) * 1000 * 0.5 / double(J - 1)) : 0;
    // K is the bin width in thousandths of the sample rate's unit: a rate of 1000000 and 1001
    // points give 500000. The code below divides by K and by top - bottom, so no view is made when
    // either is zero.
    std::unique_ptr<WaveBase> view(K > 0 && top != bottom && !image.isNull() ? data->CreateCalWave(result.channel, 85)
                                                                             : nullptr);
    if (view) {
        view->AddResult(result);
        // Rounds the start down to a whole bin: with K at 500000, a start of 1700000 becomes
        // 1500000.
        const int64_t startF = (item.i64StartFreq / K) * K;
        int64_t stopF = (item.i64EndFreq / K) * K;
        if (stopF < J - 2)
            stopF += 1;
        const int64_t i0 = TruncToI64(view->PixelToIndex(cp, 0, 0, w));
        const int64_t i1 = TruncToI64(view->PixelToIndex(cp, w, 0, w));
        // One point beyond each edge is included where there is one, so the line runs out of the
        // picture instead of stopping short of the border.
        const int64_t first = i0 > 0 ? i0 - 1 : 0;
        const int64_t last = i1 < J - 1 ? i1 + 1 : i1;
        if (first <= J - 1) {
            double x = view->IndexToPixel(cp, double(first), 0, w);
            // Pixels from one bin to the next. This first value spreads the visible points over
            // the width; a usable frequency range replaces it, so 1000 pixels over 100 bins give
            // 10.
            double step = last > first ? double(w) / double((last - first) * K) * double(K) : 0.0;
            if (stopF - startF >= 1)
                step = double(w) / double(stopF - startF) * double(K);
            // Maps top to row 0 and bottom to row h + 1. With h at 399, a top of 2 and a bottom of
            // -2, the value 0 lands on row 200.
            auto yOf = [&](double v) { return int(std::clamp(std::trunc((top - v) / (top - bottom) * (h + 1)), -1e9, 1e9)); };
            std::vector<QPoint> points;
            points.reserve(size_t(4) * size_t(w) + 40);
            std::vector<std::pair<int, double>> marks;
            const int markCount = std::min(result.marks.size(), result.markIndices.size());
            // Keeps the column and value of a marked point as the trace passes it, so marks
            // outside the visible points are not drawn.
            auto mark = [&](int64_t i, int column, double v) {
                if (!item.bPeakOn)
                    return;
                for (int m = 0; m < markCount; ++m)
                    if (result.markIndices[m] == i)
                        marks.emplace_back(column, v);
            };
            const bool decimate = int64_t(w) < last - first + 1;
            double opening = view->GetValue(0, int(first)), largest = opening, smallest = opening;
            // One less than the first point's column, so that point counts as a new column and
            // starts the first group.
            int column = Column(x) - 1;
            for (int64_t i = first; i <= last && i < J; ++i, x += step) {
                const double v = view->GetValue(0, int(i));
                const int at = Column(x);
                if (decimate) {
                    if (at == column) {
                        largest = std::max(largest, v);
                        smallest = std::min(smallest, v);
                    } else {
                        // Closes a column with its opening value, its extremes and the first value
                        // of the next one, which joins the two. Values 1, 5, 2 followed by 3 give
                        // 1, 5, 1, 3 in the old column.
                        for (double value : {opening, largest, smallest, v})
                            points.emplace_back(column, yOf(value));
                        column = at;
                        opening = largest = smallest = v;
                    }
                } else {
                    points.emplace_back(at, yOf(v));
                }
                mark(i, at, v);
            }
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QColor(255, 0, 0));
            painter.setBrush(Qt::NoBrush);
            if (!points.empty()) {
                QPainterPath path(points.front());
                for (size_t k = 1; k < points.size(); ++k)
                    path.lineTo(points[k]);
                painter.drawPath(path);
            }
            painter.setFont(setting.screenFont);
            const QFontMetrics metrics(setting.screenFont);
            for (const auto &m : marks) {
                const int mx = m.first, my = yOf(m.second);
                painter.drawLine(mx, my + 2, mx, my - 2);
                painter.drawLine(mx - 2, my, mx + 2, my);
                painter.drawEllipse(QPoint(mx, my), 3, 3);
                const QString text = PeakText(unit, m.second);
                painter.drawText(QPoint(mx - metrics.horizontalAdvance(text) / 2, my - 5), text);
            }
        }
    }
    std::lock_guard<std::mutex> locker(fftMutex);
    // Image, result and sample rate change under one lock, so DrawnFFT does not describe a
    // spectrum other than the stored one.
    fftPixmaps = QList<QImage>{image};
    fftDrawn = DrawnSpectrum{result, data->analogSampleRate};
}

DsoDisplay::DrawnSpectrum DsoDisplay::DrawnFFT() const
{
    std::lock_guard<std::mutex> locker(fftMutex);
    return fftDrawn;
}

// Only pane 0 has a spectrum. The image is scaled into the current plot rectangle, so one built
// before a resize still fills it.
void DsoDisplay::DrawWave_FFT(const PAINT_SETTING &s, QPainter *painter, int fftPane)
{
    if (!painter || fftPane != 0 || s.ctrlRectsAux.size() <= CtrlRect::kPlot)
        return;
    std::lock_guard<std::mutex> locker(fftMutex);
    if (!fftPixmaps.isEmpty() && !fftPixmaps.first().isNull())
        painter->drawImage(s.ctrlRectsAux[CtrlRect::kPlot], fftPixmaps.first());
}

void DsoDisplay::Paint_FFT(int fftPane, QRect rect, WAVE_CAL_DATA result, QPainter *painter)
{
    // Held for the whole painting, with fftMutex taken inside it by DrawWave_FFT. The mutex is not
    // recursive, so getPaintSetting must not lead back into this method.
    std::lock_guard<std::mutex> locker(paintMutex);
    if (!painter || !getPaintSetting)
        return;
    const PAINT_SETTING s = getPaintSetting();
    if (s.param.listFftItem.isEmpty())
        return;
    painter->fillRect(rect, s.whiteBackground ? Qt::white : Qt::black);
    painter->setFont(s.screenFont);
    // An invalid result leaves out the trace, but the background and grid are still painted.
    if (result.valid)
        DrawWave_FFT(s, painter, fftPane);
    DrawGrid_FFT(s, painter, fftPane);
}
