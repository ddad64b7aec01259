// Reference waveforms (loaded files shown beside the live channels) and reference point pairs.
#include "libs/scopedraw/TraceBuilder.h"
#include "libs/scopedraw/scopedraw.h"

#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeArithmetic.h"
#include "common/scope/wave/WaveBase.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

using jx::scope::TruncToI64;
using namespace scopedraw;

namespace {

// The pairs of `setting` into one pane's image: crosses, numbered labels and, on the screen,
// value boxes. `cp` gives the time window and the channels' scales.
void DrawRefPoints(QImage &image, const PAINT_SETTING &setting, const CtrlPanelParam &cp, const WAVE_DATA &data,
                   int item, const QRect &plot, bool secondWindow)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setFont(setting.screenFont);
    const QFontMetrics metrics(setting.screenFont);
    const int w = image.width(), h = image.height();
    // Kept across pairs, so that a label can also move clear of the one from the pair before.
    QRect previous;
    for (int n = 0; n < setting.refPoints.size(); ++n) {
        const RefPointPair &pair = setting.refPoints[n];
        if (!pair.shown)
            continue;
        int x[2], y[2];
        QString text[2];
        QRect box[2];
        for (int t = 0; t < 2; ++t) {
            // The clamp keeps the index inside the per-channel arrays of `cp` read below.
            const int ch = std::clamp(pair.channel[t], 0, CtrlPanelParam::kChannels - 1);
            std::unique_ptr<WaveBase> view(data.CreateWave(ch));
            // Without a view the point gets x = -1 and so counts as left of the pane. The limit of
            // 1e9 keeps the conversion to int in range and leaves room for the small offsets added
            // later.
            x[t] = view ? int(std::clamp(std::trunc(view->IndexToPixel(cp, pair.index[t], item, w)), -1e9, 1e9)) : -1;
            // A scale of zero is replaced by 1 to avoid dividing by it.
            const double vd = cp.i64VoltDiv[ch] != 0 ? double(cp.i64VoltDiv[ch]) : 1.0;
            // The plot is eight divisions high with zero in the middle, four from the top. In an
            // image 400 high, a value of 2000 at 1000 per division and position 0.5 gives (4 - 2 -
            // 0.5) * 50 = 75.
            y[t] = int(std::clamp(std::trunc((4.0 - pair.value[t] / vd - cp.dbPosition[ch]) * h * 0.125), -1e9, 1e9));
            text[t] = dso::FormatVoltage(pair.value[t], 1000, true);
            const int bw = metrics.horizontalAdvance(text[t]) + 4, bh = metrics.height() + 4;
            // The box goes left of and above the point, or to the other side where it would reach
            // the image edge. A box 40 wide starts at 55 for x = 100, but at 35 for x = 30.
            const int left = x[t] - bw - 5 <= 0 ? x[t] + 5 : x[t] - bw - 5;
            const int top = y[t] - bh - 5 <= 0 ? y[t] + 5 : y[t] - bh - 5;
            box[t] = QRect(left, top, bw, bh);
        }
        // Pairs are in time order: one wholly right of the pane ends the pane's pairs.
        if (x[0] > w && x[1] > w)
            break;
        // Only this pair is skipped, as later ones may still reach into the pane.
        if (x[0] < 0 && x[1] < 0)
            continue;
        const QColor colour = pair.selected ? QColor(Qt::white) : QColor(Qt::red);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(colour);
        for (int t = 0; t < 2; ++t) {
            painter.drawLine(x[t], y[t] + 3, x[t], y[t] - 3);
            painter.drawLine(x[t] + 3, y[t], x[t] - 3, y[t]);
            painter.drawEllipse(QPoint(x[t], y[t]), 3, 3);
        }
        // The number is the pair's place in the whole list, so hidden pairs still count and the
        // others keep their numbers.
        const QString number = QString::number(n + 1);
        const int tw = metrics.horizontalAdvance(number), th = metrics.height();
        for (int t = 0; t < 2; ++t) {
            QRect label(x[t] + 8, y[t] + 8, tw, th);
            // At the previous label's x and not at least 3 pixels under it: below it instead.
            if (!previous.isNull() && previous.left() == label.left() && label.top() - previous.bottom() < 3)
                label.moveTop(previous.bottom() + 3);
            // Remembered even when the label is not drawn, so the stacking does not depend on
            // visibility.
            previous = label;
            const QPoint centre((label.left() + label.right()) / 2, (label.top() + label.bottom()) / 2);
            const int e = std::max(tw, th);
            const bool visible = secondWindow ? plot.contains(centre) : label.intersects(plot);
            if (visible) {
                // On the screen, numbers with two or more digits get a larger disc: with e = 14,
                // pair 9 has radius 7 and pair 10 has radius 8.
                const int radius = secondWindow ? e / 2 : int((e / 2) * (n + 1 >= 10 ? 1.2 : 1.0));
                painter.setBrush(colour);
                painter.setPen(Qt::black);
                painter.drawEllipse(centre, radius, radius);
                painter.drawText(label, Qt::AlignCenter, number);
            }
        }
        if (secondWindow)
            continue;
        // A second loop, so that the value boxes lie over both labels of the pair.
        for (int t = 0; t < 2; ++t) {
            const QColor channel = dso::ChannelColor(pair.channel[t]);
            painter.fillRect(box[t], channel.darker(200));
            painter.setBrush(Qt::NoBrush);
            painter.setPen(channel);
            painter.drawRect(box[t]);
            painter.drawText(box[t], Qt::AlignCenter, text[t]);
        }
    }
}

} // namespace

// Draws each reference from its own data in the live time window, shifted by its own offset and
// with its own vertical scale. Panes without rectangles add no image to the list.
void DsoDisplay::ConvertRefWaveToPixmap_Std(QList<REF_CH_INFO> refs, const PAINT_SETTING &setting)
{
    const CtrlPanelParam &live = setting.param;
    const bool roll = live.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
    QList<QImage> images;
    for (int p = 0; p < std::min(live.iPanelCount, kPaintPanes); ++p) {
        if (setting.ctrlRects[p].isEmpty())
            continue;
        QImage image = TransparentImage(setting.Rect(p, CtrlRect::kPlot));
        if (!image.isNull()) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            for (const REF_CH_INFO &ref : refs) {
                // ref.data is dereferenced right after this test, so IsDrawn() has to be false for
                // a reference without data.
                if (!ref.IsDrawn())
                    continue;
                const WAVE_DATA &data = *ref.data;
                const int ch = ref.sourceChannel;
                if (ch < 0 || ch >= data.analogCodes.size() || ch >= data.scaleRecords.size() ||
                    !(ref.paneMask & (1u << p)) || data.analogSampleRate <= 0)
                    continue;
                // A fresh copy for each reference keeps the offsets from adding up from one to the
                // next. SatAdd stops at the limits of the type instead of overflowing.
                CtrlPanelParam cp = live;
                cp.i64HorzPos = jx::scope::SatAdd(cp.i64HorzPos, ref.timeOffset);
                std::unique_ptr<WaveBase> view(data.CreateWave(ch));
                if (!view)
                    continue;
                // The time per division is the live one, but the sample period comes from the
                // reference's own rate, so data taken at another rate keeps its true length on the
                // screen. The rate was checked above, before this division.
                const TraceFrame frame(image.width(), image.height(), live.i64TimeDiv,
                                       1000000000000LL / data.analogSampleRate, roll);
                // A reference may come from a channel number beyond the live panel's array; its
                // word is then 0.
                const uint64_t word = ch < CtrlPanelParam::kChannels ? uint64_t(live.i64ChannelWord[ch]) : 0;
                EmitTrace(painter,
                          GatherTrace(*view, cp, p, frame, ScaleOf(data.scaleRecords.at(ch), ref.voltPerDiv, ref.position),
                                      word, ref.color, TraceStyle::Auto),
                          image.height());
            }
        }
        images.append(image);
    }
    StoreLayers(setting.altImageSet ? altRefWavePixmaps : refWavePixmaps, images);
}

// Without data or a sample rate this stores an empty list, which removes the points of the
// previous pass.
void DsoDisplay::ConvertRefPointToPixmap(WAVE_DATA *data, const PAINT_SETTING &setting)
{
    QList<QImage> images;
    if (data && data->analogSampleRate != 0) {
        for (int p = 0; p < std::min(setting.param.iPanelCount, kPaintPanes); ++p) {
            if (setting.ctrlRects[p].isEmpty())
                continue;
            const QRect plot = setting.Rect(p, CtrlRect::kPlot);
            QImage image = TransparentImage(plot);
            if (!image.isNull())
                DrawRefPoints(image, setting, setting.param, *data, p, plot, false);
            images.append(image);
        }
    }
    StoreLayers(setting.altImageSet ? altRefPointPixmaps : refPointPixmaps, images);
}

// The second window's form of the point layer, using that window's scales and time position. If
// there is no data, or the window is not shown or has no rectangles, the stored image is left as
// it was.
void DsoDisplay::ConvertRefPointToPixmap_2ndWnd(WAVE_DATA *data, const PAINT_SETTING &setting)
{
    const SECOND_WND_SETTING &second = setting.secondWnd;
    if (!data || !second.IsShown() || second.rects.isEmpty())
        return;
    // A short rectangle list has no plot entry, so its first rectangle is used.
    const QRect plot = second.rects.size() > CtrlRect::kPlot ? second.rects[CtrlRect::kPlot] : second.rects[0];
    QImage image = TransparentImage(plot);
    // Without a rate the layer stays transparent, so the window's grid and cursors still show.
    if (data->analogSampleRate != 0 && !image.isNull()) {
        CtrlPanelParam cp = setting.param;
        cp.i64TimeDiv = second.timePerDiv;
        cp.i64HorzPos = second.horzPosition;
        std::copy(std::begin(second.voltPerDiv), std::end(second.voltPerDiv), cp.i64VoltDiv);
        std::copy(std::begin(second.verticalPosition), std::end(second.verticalPosition), cp.dbPosition);
        // The image starts at its own origin, so the plot is passed as a rectangle at (0, 0) for
        // the label test.
        DrawRefPoints(image, setting, cp, *data, second.sourcePane, QRect(QPoint(0, 0), plot.size()), true);
    }
    StoreLayer(secondWndRefPointPixmap, image);
}

// Returns a copy made under the lock. QList and QImage share their data until one side changes, so
// this is cheap and the caller's copy is not altered when the layers are replaced.
QList<QImage> DsoDisplay::RefWaveLayers(bool altSet) const
{
    std::lock_guard<std::mutex> locker(pixmapMutex);
    return altSet ? altRefWavePixmaps : refWavePixmaps;
}

QList<QImage> DsoDisplay::RefPointLayers(bool altSet) const
{
    std::lock_guard<std::mutex> locker(pixmapMutex);
    return altSet ? altRefPointPixmaps : refPointPixmaps;
}

QImage DsoDisplay::SecondWndRefPointLayer() const
{
    std::lock_guard<std::mutex> locker(pixmapMutex);
    return secondWndRefPointPixmap;
}
