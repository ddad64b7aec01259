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
#include <thread>
#include <utility>
#include <vector>

using namespace scopedraw;

namespace {

// Turns the analog channels of one record into transparent images: a layer per pane, the zoom
// strip and the second window. Each conversion picks its channel views with ShownViews, gathers
// their points, paints them in channel order and hands the result to StoreLayer or StoreLayers.
// Gathering may run on several threads, so gather callbacks touch no painter and write only their
// own slot; painting stays on the calling thread. Without a record the pane and zoom conversions
// leave their stored images alone, while the second window wipes its image.
int64_t SamplePeriod(const WAVE_DATA &data)
{
    // The period is in picoseconds: a rate of 1000000000 gives 1000. A missing rate gives 0
    // instead of a division by zero.
    return data.analogSampleRate > 0 ? 1000000000000LL / data.analogSampleRate : 0;
}

// Below the channel count of the record, with scale records to convert its codes.
bool HasChannel(const WAVE_DATA &data, int ch)
{
    // The gather callbacks index scaleRecords with the channel and rely on this test having been
    // made in ShownViews.
    return ch >= 0 && ch < data.analogCodes.size() && ch < data.scaleRecords.size();
}

// The channels to draw with their views, in drawing order: below the record's channel count,
// with a scale record, and shown in one of the panes of `panes` (bits).
std::vector<std::pair<int, std::unique_ptr<WaveBase>>> ShownViews(const WAVE_DATA &data, const CtrlPanelParam &cp,
                                                                  uint32_t panes)
{
    std::vector<std::pair<int, std::unique_ptr<WaveBase>>> views;
    for (int ch : ChannelOrder(cp.iCurChannel)) {
        // Bit p of a channel's mask puts it in pane p, so a mask of 5 shows it in panes 0 and 2.
        // The record test comes first, so a negative channel never reaches the mask.
        if (!HasChannel(data, ch) || !(uint32_t(cp.iPanelMask[ch]) & panes))
            continue;
        // The view belongs to the caller from here on. Channels can be skipped, so a position in
        // the result is not a channel number; that is why the pair carries it.
        std::unique_ptr<WaveBase> view(data.CreateWave(ch));
        if (view)
            views.emplace_back(ch, std::move(view));
    }
    return views;
}

// Runs gather(i) for i below n, side by side when the views hold many samples.
template <typename Gather>
void GatherAll(size_t n, int64_t samples, Gather gather)
{
    // With 4 views, 600000 samples and enough cores this gives 600000 / 250000 + 1 = 3 workers;
    // 100000 samples give 1, and no thread is started. No views give 0 workers.
    constexpr int64_t kSamplesPerWorker = 250000;
    // hardware_concurrency() may return 0 when the count is unknown.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t workers = std::min({n, cores, size_t(8), size_t(samples / kSamplesPerWorker) + 1});
    // Worker w takes every workers-th item from w: with 3 workers and 5 items these are 0 and 3, 1
    // and 4, and 2. No index is visited twice, so gather needs no lock for a slot of its own.
    auto run = [&](size_t from) {
        for (size_t i = from; i < n; i += workers)
            gather(i);
    };
    std::vector<std::thread> helpers;
    for (size_t w = 1; w < workers; ++w)
        helpers.emplace_back(run, w);
    if (workers > 0)
        run(0);
    // The helpers use gather and the caller's locals by reference, so they must end before this
    // returns; the joins also make their results visible to the caller.
    for (std::thread &helper : helpers)
        helper.join();
}

int64_t SamplesOf(const std::vector<std::pair<int, std::unique_ptr<WaveBase>>> &views)
{
    int64_t samples = 0;
    for (const auto &view : views)
        samples += view.second->GetLength();
    return samples;
}

// Gathers every view's points, then draws them in order, so that later channels lie on top as
// if drawn one after the other.
template <typename Gather>
void DrawChannels(QPainter &painter, int height, std::vector<std::pair<int, std::unique_ptr<WaveBase>>> &views,
                  Gather gather)
{
    // Sized before the threads start, because growing the vector while they write would move the
    // slots.
    std::vector<TracePoints> traces(views.size());
    GatherAll(views.size(), SamplesOf(views),
              [&](size_t i) { traces[i] = gather(views[i].first, *views[i].second); });
    for (const TracePoints &trace : traces)
        EmitTrace(painter, trace, height);
}

// Ties the painter to a scope: it ends with the enclosing block, before the image is copied or
// stored.
struct Painting
{
    explicit Painting(QImage &image) : painter(&image) { painter.setRenderHint(QPainter::Antialiasing, false); }
    QPainter painter;
};

} // namespace

// Works in three passes: set up panes and jobs, gather all jobs in one pool, then paint pane by
// pane. Pooling across panes lets one crowded pane use all the workers.
void DsoDisplay::ConvertWaveToPixmap_Std(WAVE_DATA *data, const PAINT_SETTING &setting)
{
    if (!data)
        return;
    const CtrlPanelParam &cp = setting.param;
    const bool roll = cp.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
    const int64_t period = SamplePeriod(*data);

    // Every pane's channels are gathered together, then each pane is drawn in channel order.
    struct Pane
    {
        QImage image;
        // Stays null for a pane without an image or scale records; such a pane has no views, so no
        // job dereferences it.
        std::unique_ptr<TraceFrame> frame;
        std::vector<std::pair<int, std::unique_ptr<WaveBase>>> views;
        std::vector<TracePoints> traces;
    };
    std::vector<Pane> panes;
    struct Job
    {
        // The pane number of the settings, which GatherTrace needs; `index` turns it into a place
        // in `panes`.
        int pane;
        size_t view;
    };
    std::vector<Job> jobs;
    int64_t samples = 0;
    for (int p = 0; p < std::min(cp.iPanelCount, kPaintPanes); ++p) {
        if (setting.ctrlRects[p].isEmpty())
            continue;
        Pane pane;
        pane.image = TransparentImage(setting.Rect(p, CtrlRect::kPlot));
        if (!data->scaleRecords.isEmpty() && !pane.image.isNull()) {
            pane.frame = std::make_unique<TraceFrame>(pane.image.width(), pane.image.height(), cp.i64TimeDiv, period, roll);
            pane.views = ShownViews(*data, cp, 1u << p);
            pane.traces.resize(pane.views.size());
            samples += SamplesOf(pane.views);
        }
        // The local pane is moved from here, so its views are counted through panes.back(). A pane
        // without traces is kept too and yields a blank layer.
        panes.push_back(std::move(pane));
        for (size_t v = 0; v < panes.back().views.size(); ++v)
            jobs.push_back({p, v});
    }
    // Panes are numbered by their place in `panes` for the jobs.
    std::vector<int> index(kPaintPanes, -1);
    // With panes 0 and 2 in use, index starts 0, -1, 1.
    for (int p = 0, at = 0; p < std::min(cp.iPanelCount, kPaintPanes); ++p)
        if (!setting.ctrlRects[p].isEmpty())
            index[size_t(p)] = at++;
    GatherAll(jobs.size(), samples, [&](size_t i) {
        Pane &pane = panes[size_t(index[size_t(jobs[i].pane)])];
        auto &view = pane.views[jobs[i].view];
        const int ch = view.first;
        pane.traces[jobs[i].view] =
            GatherTrace(*view.second, cp, jobs[i].pane, *pane.frame,
                        ScaleOf(data->scaleRecords.at(ch), cp.i64VoltDiv[ch], cp.dbPosition[ch]),
                        uint64_t(cp.i64ChannelWord[ch]), dso::ChannelColor(ch), TraceStyle::Auto);
    });
    QList<QImage> images;
    for (Pane &pane : panes) {
        if (!pane.traces.empty()) {
            Painting paint(pane.image);
            for (const TracePoints &trace : pane.traces)
                EmitTrace(paint.painter, trace, pane.image.height());
        }
        images.append(pane.image);
    }
    StoreLayers(setting.altImageSet ? altAnalogPixmaps : analogPixmaps, images);
}

// Draws the whole record across the strip, unlike the pane layers, which follow the screen's
// window. The shading goes down before the traces so that it does not hide them.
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
        // One bit per pane: a count of 3 gives 7. The clamp keeps the shift below the width of the
        // type.
        const uint32_t panes = (1u << std::clamp(cp.iPanelCount, 0, 31)) - 1u;
        TraceFrame frame(image.width(), image.height(), cp.i64TimeDiv, SamplePeriod(*data), roll);
        Painting paint(image);
        auto views = ShownViews(*data, cp, panes);
        // The parts of the record outside the main screen, shaded once, under every trace.
        for (const auto &view : views) {
            // An empty view would make the clamp range below invalid and divide by zero.
            const int64_t len = view.second->GetLength();
            if (len <= 0)
                continue;
            const int w = image.width();
            const int h = image.height();
            // Finds the samples at the screen's two edges and scales them to the strip. With a
            // strip of 1000 pixels and 10000 samples, edges at 2500 and 7500 give pL = 250 and pR
            // = 750, shading columns 0 to 249 and 750 to 999.
            const int64_t xL = std::clamp<int64_t>(jx::scope::TruncToI64(view.second->PixelToIndex(cp, 0, 0, w)), 0, len - 1);
            const int64_t xR = std::clamp<int64_t>(jx::scope::TruncToI64(view.second->PixelToIndex(cp, w, 0, w)), 0, len - 1);
            const int pL = int(double(int64_t(w) * xL) / double(len));
            const int pR = int(double(int64_t(w) * xR) / double(len));
            if (pL > 0)
                paint.painter.fillRect(QRect(QPoint(0, 0), QPoint(pL - 1, h - 1)), Qt::lightGray);
            if (pR < w)
                paint.painter.fillRect(QRect(QPoint(pR, 0), QPoint(w - 1, h - 1)), Qt::lightGray);
            break;
        }
        DrawChannels(paint.painter, image.height(), views, [&](int ch, WaveBase &wave) {
            return GatherWholeTrace(wave, frame, ScaleOf(data->scaleRecords.at(ch), cp.i64VoltDiv[ch], cp.dbPosition[ch]),
                                    uint64_t(cp.i64ChannelWord[ch]), dso::ChannelColor(ch));
        });
    }
    StoreLayer(setting.altImageSet ? altZoomPixmap : zoomPixmap, image);
}

void DsoDisplay::ConvertWaveToPixmap_Std_2ndWnd(WAVE_DATA *data, const PAINT_SETTING &setting)
{
    const SECOND_WND_SETTING &second = setting.secondWnd;
    if (!data || !second.IsShown() || second.rects.isEmpty()) {
        // A hidden window keeps its image size and only loses its content, so a later draw shows
        // nothing stale.
        std::lock_guard<std::mutex> locker(pixmapMutex);
        if (secondWndPixmap.isNull())
            return;
        secondWndPixmap.fill(Qt::transparent);
        return;
    }
    // A copy, since the views read the time base from the settings and the main screen's must not
    // change.
    CtrlPanelParam cp = setting.param;
    cp.i64TimeDiv = second.timePerDiv;
    cp.i64HorzPos = second.horzPosition;
    const int pane = second.sourcePane;
    QImage image = TransparentImage(second.rects[0]);
    // The pane becomes a bit shift below, which is defined only for 0 to 31.
    if (!image.isNull() && !data->scaleRecords.isEmpty() && pane >= 0 && pane < 32) {
        const bool roll = cp.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
        TraceFrame frame(image.width(), image.height(), cp.i64TimeDiv, SamplePeriod(*data), roll);
        Painting paint(image);
        auto views = ShownViews(*data, cp, 1u << pane);
        DrawChannels(paint.painter, image.height(), views, [&](int ch, WaveBase &view) {
            // Vertical scale and position come from the second window, the channel word from the
            // shared settings.
            return GatherTrace(view, cp, pane, frame,
                               ScaleOf(data->scaleRecords.at(ch), second.voltPerDiv[ch], second.verticalPosition[ch]),
                               uint64_t(cp.i64ChannelWord[ch]), dso::ChannelColor(ch), TraceStyle::Line);
        });
    }
    StoreLayer(secondWndPixmap, image);
}
