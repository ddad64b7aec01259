// The persistence forms of the analog layer: traces accumulated into one buffer per pane and
// channel, the high-update-rate form with its density images under the traces, and the saved
// persistence state.
#include "libs/scopedraw/TraceBuilder.h"
#include "libs/scopedraw/persist/DensityImage.h"
#include "libs/scopedraw/persist/PersistBuffer.h"
#include "libs/scopedraw/scopedraw.h"

#include "common/format/ScopeNames.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveBase.h"

#include <QDataStream>
#include <QIODevice>
#include <QPainter>

#include <algorithm>
#include <memory>

using namespace scopedraw;

namespace {

// Picoseconds between samples, for a rate in samples per second: 1000000000 gives 1000. A rate of
// zero or less gives 0 instead of a division by zero.
int64_t SamplePeriod(const WAVE_DATA &data)
{
    return data.analogSampleRate > 0 ? 1000000000000LL / data.analogSampleRate : 0;
}

// A channel counts as present when it has a nonzero entry in analogCodes; an index outside the
// list is simply absent.
bool ChannelPresent(const WAVE_DATA &data, int ch)
{
    return ch >= 0 && ch < data.analogCodes.size() && data.analogCodes[ch] != 0;
}

// Builds a temporary view of one channel and gathers its points for a pane of the size given by
// `frame`. The vertical scale joins the record stored with the data to the panel's present volts
// per division and position. Without a view or a scale record the trace is empty.
TracePoints PaneTrace(WAVE_DATA &data, const CtrlPanelParam &cp, int pane, const TraceFrame &frame, int ch,
                      TraceStyle style)
{
    std::unique_ptr<WaveBase> view(data.CreateWave(ch));
    if (!view || ch >= data.scaleRecords.size())
        return {};
    return GatherTrace(*view, cp, pane, frame, ScaleOf(data.scaleRecords.at(ch), cp.i64VoltDiv[ch], cp.dbPosition[ch]),
                       uint64_t(cp.i64ChannelWord[ch]), dso::ChannelColor(ch), style);
}

} // namespace

// Adds the current acquisition to the buffers of each pane and channel, which DrawWave_Persist
// later reads. For each trace the order is Prepare, AddLine for its segments, then Accumulate.
// Once Load has set stateLoaded this returns at once, so new data is not added to the loaded
// traces.
void DsoDisplay::ConvertWaveToPixmap_Persist(WAVE_DATA *data, const PAINT_SETTING &setting)
{
    if (!data || stateLoaded)
        return;
    const CtrlPanelParam &cp = setting.param;
    // History drawn under other display settings would not line up with new traces, so a
    // difference from drawnParam clears it just like an explicit request.
    const bool clear = persistClearPending || cp.DisplayDiffers(*drawnParam);
    const bool roll = cp.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
    const int panes = std::clamp(cp.iPanelCount, 0, int(kPersistPanes));
    for (int p = 0; p < panes; ++p) {
        // A pane whose rectangle list is short has no plot to draw into.
        if (setting.ctrlRects[p].size() <= CtrlRect::kPlot)
            continue;
        const QRect plot = setting.Rect(p, CtrlRect::kPlot);
        const int w = plot.width(), h = plot.height();
        const TraceFrame frame(w, h, cp.i64TimeDiv, SamplePeriod(*data), roll);
        for (int ch : ChannelOrder(cp.iCurChannel)) {
            PersistBuffer &buffer = *persistBuffers[size_t(p)][size_t(ch)];
            if (!ChannelPresent(*data, ch)) {
                // A channel switched off keeps its history until a clear is asked for.
                if (clear)
                    buffer.ClearImage();
                continue;
            }
            // Bit p of the mask shows the channel in pane p: a mask of 5 means panes 0 and 2.
            if (!(uint32_t(cp.iPanelMask[ch]) & (1u << p)) || data->scaleRecords.isEmpty())
                continue;
            const TracePoints trace = PaneTrace(*data, cp, p, frame, ch, TraceStyle::Line);
            if (trace.count <= 0)
                continue;
            buffer.Prepare(w, h, cp.iPersistLevel);
            // Neighbouring points are joined, so four points give three segments.
            for (int k = 0; k + 1 < trace.count; ++k)
                buffer.AddLine(trace.xs[size_t(k)], ValueToRow(trace.values[size_t(k)], trace.scale, h),
                               trace.xs[size_t(k + 1)], ValueToRow(trace.values[size_t(k + 1)], trace.scale, h));
            // A single point has no neighbour to join, so a line of zero length marks it.
            if (trace.count == 1) {
                const int y = ValueToRow(trace.values[0], trace.scale, h);
                buffer.AddLine(trace.xs[0], y, trace.xs[0], y);
            }
            buffer.Accumulate(dso::ChannelColor(ch), clear);
        }
    }
    // Reset only after the loop, so that the panes see the same request. The early returns above
    // leave it pending for a later pass.
    persistClearPending = false;
}

// Renders fresh images on each call instead of adding to the persistence buffers: density images
// first, then the current traces over them. The images go to the standard analog lists, which is
// why DrawsPersistence chooses DrawWave_Std in this mode.
void DsoDisplay::ConvertWaveToPixmap_PersistHUR(WAVE_DATA *data, const PAINT_SETTING &setting)
{
    if (!data)
        return;
    const CtrlPanelParam &cp = setting.param;
    const bool roll = cp.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
    const DensitySource *density = data->densitySource.get();
    QList<QImage> images;
    for (int p = 0; p < std::min(cp.iPanelCount, kPaintPanes); ++p) {
        if (setting.ctrlRects[p].isEmpty())
            continue;
        QImage image = TransparentImage(setting.Rect(p, CtrlRect::kPlot));
        if (!image.isNull() && !data->scaleRecords.isEmpty()) {
            std::vector<int> order;
            const int selected = cp.iCurChannel;
            // Later channels cover earlier ones, so the selected channel goes last. With four
            // channels and channel 1 selected the order is 3, 2, 0, 1; a selection outside the
            // range adds nothing.
            for (int ch = std::min(cp.iChannelCount, 256) - 1; ch >= 0; --ch)
                if (ch != selected)
                    order.push_back(ch);
            if (selected >= 0 && selected < std::min(cp.iChannelCount, 256))
                order.push_back(selected);
            // The size checks come first because scaleRecords.at(ch) is read for each channel that
            // passes.
            const auto shown = [&](int ch) {
                return ch < data->analogCodes.size() && ch < data->scaleRecords.size() &&
                       (uint32_t(cp.iPanelMask[ch]) & (1u << p));
            };
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            // The density source is optional; without one the image holds only the traces.
            if (density) {
                const QPainter::CompositionMode mode = painter.compositionMode();
                // OR lets overlapping densities mix, so red over green gives yellow. The old mode
                // returns before the traces, which are drawn normally on top.
                painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
                for (int ch : order) {
                    if (!shown(ch))
                        continue;
                    DensityView view;
                    view.width = image.width();
                    view.height = image.height();
                    view.channel = ch;
                    view.colour = dso::ChannelColor(ch);
                    view.voltsPerDivUv = double(cp.i64VoltDiv[ch]);
                    view.position = cp.dbPosition[ch];
                    // Two horizontal positions are passed on: the panel's present one and the one
                    // stored with the acquisition.
                    view.timeA = cp.i64HorzPos;
                    view.timeB = data->acqHorzPosition;
                    view.timePerDivPs = double(cp.i64TimeDiv);
                    view.sampleRate = double(data->analogSampleRate);
                    view.scale = data->scaleRecords.at(ch);
                    const QImage layer = BuildDensityImage(*density, view);
                    if (!layer.isNull())
                        painter.drawImage(0, 0, layer);
                }
                painter.setCompositionMode(mode);
            }
            const TraceFrame frame(image.width(), image.height(), cp.i64TimeDiv, SamplePeriod(*data), roll);
            for (int ch : order)
                if (shown(ch))
                    EmitTrace(painter, PaneTrace(*data, cp, p, frame, ch, TraceStyle::Auto), image.height());
        }
        images.append(image);
    }
    // The images are stored in one call once the panes are done, so a half-finished set is not put
    // in the list.
    StoreLayers(setting.altImageSet ? altAnalogPixmaps : analogPixmaps, images);
}

// Draws straight from the persistence buffers, not from a layer list. Each image is stretched to
// the plot, so one accumulated at another size still fills it, and OR mixes the channels where
// they cross.
void DsoDisplay::DrawWave_Persist(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    if (!painter || pane < 0 || pane >= kPersistPanes)
        return;
    const CtrlPanelParam &cp = s.param;
    const QRect plot = s.Rect(pane, CtrlRect::kPlot);
    const QPainter::CompositionMode mode = painter->compositionMode();
    painter->setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    for (int ch : ChannelOrder(cp.iCurChannel)) {
        if (!(uint32_t(cp.iPanelMask[ch]) & (1u << pane)))
            continue;
        const QImage image = persistBuffers[size_t(pane)][size_t(ch)]->GetImage();
        if (!image.isNull())
            painter->drawImage(plot, image);
    }
    painter->setCompositionMode(mode);
}

// Writes the pane count, then for each pane its buffer count followed by one length-prefixed block
// per buffer. Load reads the same order, so the two must change together, and kPersistPanes has to
// match the size of persistBuffers.
QByteArray DsoDisplay::Save() const
{
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    out << qint32(kPersistPanes);
    for (const auto &pane : persistBuffers) {
        out << qint32(pane.size());
        for (const auto &buffer : pane)
            out << buffer->Save();
    }
    return state;
}

// Works in three stages: parse the bytes, try each block on a scratch buffer, then replace the
// real buffers. A false return means nothing was changed. An empty state is accepted and keeps the
// buffers, but still sets stateLoaded. Panes and buffers beyond those held here are parsed and
// then ignored.
bool DsoDisplay::Load(const QByteArray &state)
{
    // Everything is read into temporaries first: a cut array or counts its bytes cannot hold
    // leave every buffer as it was.
    QDataStream in(state);
    std::vector<std::vector<QByteArray>> groups;
    if (!state.isEmpty()) {
        qint32 groupCount = 0;
        in >> groupCount;
        // Each announced group needs at least its count word.
        if (in.status() != QDataStream::Ok || groupCount < 0 || qint64(groupCount) * 4 > state.size())
            return false;
        for (qint32 g = 0; g < groupCount; ++g) {
            qint32 count = 0;
            in >> count;
            // Each block takes at least its four-byte length, so a 40-byte state cannot hold more
            // than 10; a count of 11 is refused before the loop starts.
            if (in.status() != QDataStream::Ok || count < 0 || qint64(count) * 4 > state.size())
                return false;
            std::vector<QByteArray> blocks;
            for (qint32 j = 0; j < count; ++j) {
                QByteArray block;
                in >> block;
                if (in.status() != QDataStream::Ok)
                    return false;
                blocks.push_back(block);
            }
            groups.push_back(std::move(blocks));
        }
    }
    // Trial loads into copies: a buffer block that does not read refuses the whole state.
    for (size_t g = 0; g < groups.size() && g < size_t(kPersistPanes); ++g)
        for (size_t j = 0; j < groups[g].size() && j < persistBuffers[g].size(); ++j)
            if (!groups[g][j].isEmpty() && !PersistBuffer().Load(groups[g][j]))
                return false;
    // The buffers and stateLoaded change together between the two SetSuspend calls. With the flag
    // set before the suspension ends, the next ConvertWaveToPixmap_Persist returns early and
    // leaves the loaded traces alone.
    SetSuspend(true);
    for (size_t g = 0; g < groups.size() && g < size_t(kPersistPanes); ++g)
        for (size_t j = 0; j < groups[g].size() && j < persistBuffers[g].size(); ++j)
            if (!groups[g][j].isEmpty())
                persistBuffers[g][j]->Load(groups[g][j]);
    stateLoaded = true;
    SetSuspend(false);
    return true;
}
