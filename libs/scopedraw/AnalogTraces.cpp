// The standard analog trace layers: one image per pane, the zoom strip and the second window.
#include "libs/scopedraw/TraceBuilder.h"
#include "libs/scopedraw/scopedraw.h"

#include "common/format/ScopeNames.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeArithmetic.h"
#include "common/scope/wave/WaveBase.h"

#include <QPainter>

#include <algorithm>
#include <memory>

using namespace scopedraw;

namespace {

QImage TransparentImage(const QRect &rect)
{
    QImage image(std::max(0, rect.width()), std::max(0, rect.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

int64_t SamplePeriod(const WAVE_DATA &data)
{
    return data.analogSampleRate > 0 ? 1000000000000LL / data.analogSampleRate : 0;
}

// Below the channel count of the record, with scale records to convert its codes.
bool HasChannel(const WAVE_DATA &data, int ch)
{
    return ch >= 0 && ch < data.analogCodes.size() && ch < data.scaleRecords.size();
}

// Each channel to draw with its view, in drawing order: below the record's channel count, with
// a scale record, and shown in one of the panes of `panes` (bits).
template <typename Draw>
void ForEachShown(const WAVE_DATA &data, const CtrlPanelParam &cp, uint32_t panes, Draw draw)
{
    for (int ch : ChannelOrder(cp.iCurChannel)) {
        if (!HasChannel(data, ch) || !(uint32_t(cp.iPanelMask[ch]) & panes))
            continue;
        std::unique_ptr<WaveBase> view(data.CreateWave(ch));
        if (view)
            draw(ch, *view);
    }
}

struct Painting
{
    explicit Painting(QImage &image) : painter(&image) { painter.setRenderHint(QPainter::Antialiasing, false); }
    QPainter painter;
};

} // namespace

void DsoDisplay::ConvertWaveToPixmap_Std(WAVE_DATA *data, const PAINT_SETTING &setting)
{
    if (!data)
        return;
    const CtrlPanelParam &cp = setting.param;
    const bool roll = cp.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
    const int64_t period = SamplePeriod(*data);
    QList<QImage> images;
    const int panes = std::min(cp.iPanelCount, kPaintPanes);
    for (int p = 0; p < panes; ++p) {
        if (setting.ctrlRects[p].isEmpty())
            continue;
        QImage image = TransparentImage(setting.Rect(p, CtrlRect::kPlot));
        if (!data->scaleRecords.isEmpty() && !image.isNull()) {
            TraceFrame frame(image.width(), image.height(), cp.i64TimeDiv, period, roll);
            Painting paint(image);
            ForEachShown(*data, cp, 1u << p, [&](int ch, WaveBase &view) {
                DrawTrace(paint.painter, view, cp, p, frame,
                          ScaleOf(data->scaleRecords[ch], cp.i64VoltDiv[ch], cp.dbPosition[ch]),
                          uint64_t(cp.i64ChannelWord[ch]), dso::ChannelColor(ch), TraceStyle::Auto);
            });
        }
        images.append(image);
    }
    StoreLayers(setting.altImageSet ? altAnalogPixmaps : analogPixmaps, images);
}

void DsoDisplay::ConvertZoomWaveToPixmap(WAVE_DATA *data, const PAINT_SETTING &setting)
{
    if (!data)
        return;
    const CtrlPanelParam &cp = setting.param;
    const QRect view = setting.Rect(0, CtrlRect::kZoomView);
    QImage image = TransparentImage(view);
    // An empty zoom view gives an empty strip without walking the record.
    if (!image.isNull() && !data->scaleRecords.isEmpty()) {
        const bool roll = cp.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
        const uint32_t panes = (1u << std::clamp(cp.iPanelCount, 0, 31)) - 1u;
        TraceFrame frame(image.width(), image.height(), cp.i64TimeDiv, SamplePeriod(*data), roll);
        Painting paint(image);
        bool shaded = false;
        ForEachShown(*data, cp, panes, [&](int ch, WaveBase &wave) {
            const int64_t len = wave.GetLength();
            if (len > 0 && !shaded) {
                // The parts of the record outside the main screen, once per strip.
                shaded = true;
                const int w = image.width();
                const int h = image.height();
                const int64_t xL = std::clamp<int64_t>(jx::scope::TruncToI64(wave.PixelToIndex(cp, 0, 0, w)), 0, len - 1);
                const int64_t xR = std::clamp<int64_t>(jx::scope::TruncToI64(wave.PixelToIndex(cp, w, 0, w)), 0, len - 1);
                const int pL = int(double(int64_t(w) * xL) / double(len));
                const int pR = int(double(int64_t(w) * xR) / double(len));
                if (pL > 0)
                    paint.painter.fillRect(QRect(QPoint(0, 0), QPoint(pL - 1, h - 1)), Qt::lightGray);
                if (pR < w)
                    paint.painter.fillRect(QRect(QPoint(pR, 0), QPoint(w - 1, h - 1)), Qt::lightGray);
            }
            DrawWholeTrace(paint.painter, wave, frame,
                           ScaleOf(data->scaleRecords[ch], cp.i64VoltDiv[ch], cp.dbPosition[ch]),
                           uint64_t(cp.i64ChannelWord[ch]), dso::ChannelColor(ch));
        });
    }
    StoreLayer(setting.altImageSet ? altZoomPixmap : zoomPixmap, image);
}

void DsoDisplay::ConvertWaveToPixmap_Std_2ndWnd(WAVE_DATA *data, const PAINT_SETTING &setting)
{
    const SECOND_WND_SETTING &second = setting.secondWnd;
    if (!data || !second.IsShown() || second.rects.isEmpty()) {
        std::lock_guard<std::mutex> locker(pixmapMutex);
        if (secondWndPixmap.isNull())
            return;
        secondWndPixmap.fill(Qt::transparent);
        return;
    }
    CtrlPanelParam cp = setting.param;
    cp.i64TimeDiv = second.timePerDiv;
    cp.i64HorzPos = second.horzPosition;
    const int pane = second.sourcePane;
    QImage image = TransparentImage(second.rects[0]);
    if (!image.isNull() && !data->scaleRecords.isEmpty() && pane >= 0 && pane < 32) {
        const bool roll = cp.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
        TraceFrame frame(image.width(), image.height(), cp.i64TimeDiv, SamplePeriod(*data), roll);
        Painting paint(image);
        ForEachShown(*data, cp, 1u << pane, [&](int ch, WaveBase &view) {
            DrawTrace(paint.painter, view, cp, pane, frame,
                      ScaleOf(data->scaleRecords[ch], second.voltPerDiv[ch], second.verticalPosition[ch]),
                      uint64_t(cp.i64ChannelWord[ch]), dso::ChannelColor(ch), TraceStyle::Line);
        });
    }
    StoreLayer(secondWndPixmap, image);
}
