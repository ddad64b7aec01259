// The cursor groups: crossing values computed on the draw loop, the cursor lines, handles,
// crossing ticks, value boxes and read-out lines painted from them, and the trace hit test.
#include "libs/scopedraw/scopedraw.h"
#include "libs/scopedraw/overlays/OverlayRules.h"

#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveBase.h"

#include <QPainter>

#include <cmath>
#include <memory>

namespace {

// QRect edges are inclusive, so a one-pixel rectangle passes while a default one, with right at
// -1, does not.
bool Valid(const QRect &r) { return r.left() <= r.right() && r.top() <= r.bottom(); }

// Keeps a point at least one pixel inside the plot's edges. The inner max matters for tiny plots:
// std::clamp needs its lower bound not above its upper one, and with left and right both 10 the
// bounds become 11 and 11 instead of 11 and 9.
QPoint Clamped(QPoint p, const QRect &plot)
{
    return QPoint(std::clamp(p.x(), plot.left() + 1, std::max(plot.left() + 1, plot.right() - 1)),
                  std::clamp(p.y(), plot.top() + 1, std::max(plot.top() + 1, plot.bottom() - 1)));
}

// The group's channel in a pane: its own, or the active one, or the pane's first channel.
int GroupChannel(const CtrlPanelParam &cp, int pane, int group)
{
    int c = cp.cCursorSource[group];
    if (c != -1)
        return c;
    c = cp.GetActiveChannel();
    // An active channel out of range is replaced before it is used as an index into the panel
    // masks.
    if (c < 0 || c > 255)
        c = 0;
    if (cp.iPanelMask[c] & (1 << pane))
        return c;
    for (int k = 0; k < std::min(cp.iChannelCount, CtrlPanelParam::kChannels); ++k)
        if (cp.iPanelMask[k] & (1 << pane))
            return k;
    // No channel is shown in this pane, so the active one stands even though its mask bit is not
    // set.
    return c;
}

} // namespace

// Hands out a copy taken under the mutex, so the painter works from one consistent set of values
// while the draw loop goes on. The mutex is not recursive: do not call this while holding it.
CursorPaneInfo DsoDisplay::CursorInfo(int pane) const
{
    std::lock_guard<std::mutex> lock(pixmapMutex);
    return pane >= 0 && pane < 4 ? cursorInfo[size_t(pane)] : CursorPaneInfo();
}

// For each pane and cursor group, reads the group channel's sample at both time cursors and stores
// its text and its height in divisions. DrawCursor later picks these up through CursorInfo.
void DsoDisplay::CalcCursorAndWaveIntcPosAndValue(WAVE_DATA *data, const PAINT_SETTING &setting)
{
    const CtrlPanelParam &cp = setting.param;
    const int panes = std::clamp(cp.iPanelCount, 0, kPaintPanes);
    std::lock_guard<std::mutex> lock(pixmapMutex);
    for (int p = 0; p < panes; ++p) {
        CursorPaneInfo &info = cursorInfo[size_t(p)];
        // Without data the texts are emptied, which makes DrawCursor leave out the value boxes.
        // Crossings and label positions are kept for when data returns.
        if (!data) {
            for (auto &texts : info.valueText)
                texts[0].clear(), texts[1].clear();
            continue;
        }
        for (int g = 0; g < 4; ++g) {
            if (!cp.IsGroupInWindow(p, g))
                continue;
            const int c = GroupChannel(cp, p, g);
            if (c < 0 || c >= CtrlPanelParam::kChannels || c >= data->scaleRecords.size())
                continue;
            // The created view belongs to this scope and is freed at the end of each group's turn.
            std::unique_ptr<WaveBase> wave(data->CreateWave(c));
            if (!wave)
                continue;
            info.channel[g] = c;
            const WaveScaleRecord &scale = data->scaleRecords[c];
            const int64_t times[2] = {cp.i64VBar1[g], cp.i64VBar2[g]};
            for (int k = 0; k < 2; ++k) {
                // An empty view has no crossing.
                if (wave->GetLength() <= 0) {
                    info.valueText[g][k].clear();
                    continue;
                }
                const double index = wave->TimeToIndex(times[k]);
                const int sample = wave->GetSample(int(std::trunc(index)));
                // The result is in millionths of the channel's unit, to match volt/div in µV.
                // Sample 148, zero code 128, 0.01 volts per code, offset 0 and probe factor 10
                // give 0.2 * 1000000 * 10 = 2000000.
                const double value =
                    ((sample - scale.zeroCode) * scale.voltsPerCode + scale.offset) * 1000000.0 * cp.dbProbeFactor[c];
                info.valueText[g][k] = cp.iProbeType[c] == 1 ? dso::FormatCurrent(value, 0, true)
                                                             : dso::FormatVoltage(value, 1000, true);
                // A channel without a scale keeps its place.
                if (cp.i64VoltDiv[c] == 0)
                    continue;
                // Divisions above the pane's centre: 2000000 at 1000000 per division with position
                // 0.5 gives 2.5.
                const double position = value / double(cp.i64VoltDiv[c]) + cp.dbPosition[c];
                info.crossing[g][k] = position;
                // The label follows only jumps of more than half a division, so its box does not
                // jitter with noise. A label at 2.0 stays for a crossing at 2.4 and moves to 2.6
                // for one at 2.6.
                if (std::fabs(position - info.labelPos[g][k]) > 0.5)
                    info.labelPos[g][k] = position;
            }
        }
    }
}

void DsoDisplay::DrawCursor(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    const CtrlPanelParam &cp = s.param;
    const QRect plot = s.Rect(pane, CtrlRect::kPlot);
    const CursorPaneInfo info = CursorInfo(pane);
    const QFontMetrics metrics(painter->font());
    // Clipping stays on for the strips, boxes and read-out lines, and is switched off at the end
    // rather than set back to what the caller had.
    painter->setClipRect(plot);
    const QColor orange(255, 127, 39);
    // Sixteen strip rectangles, four for each of the four groups; those that are not valid are
    // skipped.
    for (int entry = CtrlRect::kCursorStrips; entry < CtrlRect::kCursorStrips + 16; ++entry) {
        const QRect r = s.Rect(pane, entry);
        if (!Valid(r))
            continue;
        const int group = dso::CursorHitGroup(entry);
        const bool level = dso::CursorHitIsLevel(entry);
        const int index = dso::CursorHitIndex(entry);
        const QString name = entry % 2 == 0 ? QStringLiteral("#%1'").arg(group + 1) : QStringLiteral("#%1").arg(group + 1);
        const int active = level ? cp.bCursorByteA[group] : cp.bCursorByteB[group];
        // The active cursor of each kind is solid and the other dashed; level and time cursors
        // keep separate active indices.
        painter->setPen(QPen(orange, 2, index == active ? Qt::SolidLine : Qt::DashLine));
        if (level) {
            const int yc = (r.top() + r.bottom()) / 2;
            painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, name);
            painter->drawLine(Clamped(QPoint(r.left() + metrics.horizontalAdvance(name) + 3, yc), plot),
                              Clamped(QPoint(r.right(), yc), plot));
        } else {
            const int xc = (r.left() + r.right()) / 2;
            // The line starts below the name, which is drawn at the top of the strip.
            const QPoint a(xc, r.top() + metrics.height() + 2), b(xc, r.bottom());
            painter->drawLine(a, b);
            painter->drawText(r, Qt::AlignHCenter | Qt::AlignTop, name);
            painter->drawLine(Clamped(a, plot), Clamped(b, plot));
        }
    }

    // Value boxes where the time cursors cross their group's trace.
    const int yc = (plot.top() + plot.bottom()) / 2, h = plot.height();
    for (int g = 0; g < 4; ++g) {
        // Slot 3 goes with index 0, the value read at i64VBar1, and slot 2 with index 1, read at
        // i64VBar2. Swapping them would put each value at the other cursor's line.
        const QRect first = s.Rect(pane, CtrlRect::kCursorStrips + 4 * g + 3);
        const QRect second = s.Rect(pane, CtrlRect::kCursorStrips + 4 * g + 2);
        if (!Valid(first) || !Valid(second) || info.valueText[g][0].isEmpty() || info.valueText[g][1].isEmpty())
            continue;
        const int source = cp.cCursorSource[g] == -1 ? cp.GetActiveChannel() : cp.cCursorSource[g];
        const QColor colour = dso::ChannelColor(source);
        painter->setPen(QPen(colour, 2, Qt::SolidLine));
        const int xs[2] = {(first.left() + first.right()) / 2, (second.left() + second.right()) / 2};
        QRect boxes[2];
        for (int k = 0; k < 2; ++k) {
            // One division is an eighth of the plot height: a crossing of 2 in a plot 400 high
            // lies 100 pixels above the centre. The tick uses the exact crossing, while the box
            // below uses the steadier label position.
            const int y = yc - int(info.crossing[g][k] * h * 0.125);
            painter->drawLine(xs[k] - 3, y, xs[k] + 3, y);
            boxes[k] = overlay::PlaceValueBox(xs[k], yc - int(info.labelPos[g][k] * h * 0.125),
                                              metrics.horizontalAdvance(info.valueText[g][k]), metrics.height(), plot);
        }
        // Works on the pair, so both boxes must be placed before it and painted after it.
        overlay::StackValueBoxes(boxes[0], boxes[1], plot);
        for (int k = 0; k < 2; ++k) {
            // A factor of 200 halves the brightness, which keeps the text in the full channel
            // colour readable on its box.
            painter->fillRect(boxes[k], colour.darker(200));
            painter->drawText(boxes[k], Qt::AlignCenter, info.valueText[g][k]);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(boxes[k]);
        }
    }

    // The host's read-out lines, marked with their group when several groups have lines.
    const QList<int> &groups = s.cursorLineGroups[pane];
    // Counts stretches of equal neighbours: groups 0, 0, 1 make two runs and each line gets its
    // group mark, while 0, 0 make one run and no marks.
    int runs = 0;
    for (int k = 0; k < groups.size(); ++k)
        if (k == 0 || groups[k] != groups[k - 1])
            ++runs;
    const QList<QString> &texts = s.cursorLineTexts[pane];
    int y = 2;
    for (int k = 0; k < texts.size(); ++k, y += metrics.height()) {
        // QList::value returns a default for a missing index, so a colour or group list shorter
        // than the texts does not cause an out-of-range read.
        painter->setPen(s.cursorLineColors[pane].value(k));
        QString text = texts[k];
        if (runs > 1)
            text += QStringLiteral(" (#%1)").arg(groups.value(k));
        painter->drawText(QRect(QPoint(plot.left() + 2, plot.top() + y), QPoint(plot.right() + 2, plot.bottom())),
                          Qt::AlignLeft | Qt::AlignTop, text);
    }
    painter->setClipping(false);
}

// Finds the channel whose drawn pixel lies nearest to the point by colour, not by sample data, and
// returns -1 when there is none. It therefore depends on the pane's analog image holding traces in
// their exact channel colours.
int DsoDisplay::AnalogChHitTest(QPoint point, QRect rect, int pane, bool skip, int radius)
{
    if (skip || radius <= 0)
        return -1;
    const int px = point.x() - rect.left(), py = point.y() - rect.top();
    const int x0 = std::max(px - radius, 0), x1 = std::min(px + radius, rect.width());
    const int y0 = std::max(py - radius, 0), y1 = std::min(py + radius, rect.height());
    // The pointer's place inside the copied window. With radius 8, x = 100 gives a window from 92
    // and centre 8; x = 3 gives a window from 0 and centre 3.
    const QPoint centre(std::clamp(px, 0, rect.width()) - x0, std::clamp(py, 0, rect.height()) - y0);
    QImage window;
    {
        std::lock_guard<std::mutex> lock(pixmapMutex);
        if (pane < 0 || pane >= analogPixmaps.size() || analogPixmaps[pane].isNull())
            return -1;
        // Only the copy is made under the lock, so the search does not hold up other users of the
        // images.
        window = analogPixmaps[pane].copy(QRect(QPoint(x0, y0), QPoint(x1, y1)));
    }
    if (window.format() != QImage::Format_ARGB32_Premultiplied || window.depth() != 32)
        return -1;
    // Searches squares of growing size, up to radius - 1 pixels away. Inner pixels are read again
    // but were already found black, so the first lit pixel is one at the smallest distance.
    for (int d = 0; d < radius; ++d) {
        for (int y = centre.y() - d; y <= centre.y() + d; ++y) {
            for (int x = centre.x() - d; x <= centre.x() + d; ++x) {
                if (x < 0 || y < 0 || x >= window.width() || y >= window.height())
                    continue;
                const QRgb pixel = window.pixel(x, y);
                // Black counts as background, so a channel drawn in pure black cannot be hit.
                if (qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0)
                    continue;
                const QColor found(qRed(pixel), qGreen(pixel), qBlue(pixel));
                // When channels share a colour, the lowest number is returned.
                for (int c = 0; c < 256; ++c)
                    if (dso::ChannelColor(c).rgb() == found.rgb())
                        return c;
                // The nearest lit pixel decides: if its colour belongs to no channel, the search
                // ends instead of going on to one farther away.
                return -1;
            }
        }
    }
    return -1;
}
