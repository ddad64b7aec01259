// Decode rows: one band per decoder in the decode pane's image, packets as boxes with their
// texts, idle stretches as a line, and the name column beside the rows.
#include "libs/scopedraw/TraceBuilder.h"
#include "libs/scopedraw/scopedraw.h"

#include "common/format/ScopeNames.h"
#include "common/scope/CtrlPanelParam.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

// Renders decoder results as rows of packets and draws the name cells beside them.
// ConvertDecodeToPixmap divides the label area among the decoders, DrawDecodeRow picks a state
// banner or the packets for each, and DrawPackets walks the records, merging groups too close
// together to tell apart. DecodeAxis supplies the conversion between pixels and times for one row.
// The rows end up in a stored image set guarded by pixmapMutex, whereas the names are painted
// directly by DrawDecodeLabel.
constexpr uint8_t kSpanMask = 0x1F;
// Shares a record's info byte with the span: 0x23 is a line group of 3 records.
constexpr uint8_t kLineMark = 0x20;
// Tested against a decoder's byRowFlags, not against the info byte, so its overlap with the span
// bits is harmless.
constexpr uint8_t kSuspended = 0x08;

// Texts of the DsoDisplay context: lupdate reads the calls made through this class.
struct DsoDisplayText {
    Q_DECLARE_TR_FUNCTIONS(DsoDisplay)
};

// Red is in the low byte: 0xFF8000 gives red 0, green 128, blue 255.
QColor FromColorRef(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// The time base of one decoder over an image `w` pixels wide.
struct DecodeAxis
{
    // Held by reference, so an axis must not outlive the settings it was made from.
    const CtrlPanelParam &cp;
    int w;
    int64_t rate;
    int64_t origin;

    int64_t Time(int x) const { return cp.PixelToTime(w, x, rate, origin); }
    // Clamped before the cast, since a far-off time could exceed the range of int.
    int Pixel(int64_t t) const { return int(std::clamp(std::trunc(cp.TimeToPixel(w, t, rate, origin)), -1e9, 1e9)); }
};

// Walks the groups from first to last, carrying the pending group's first record (n), the end of
// the last box (q) and the point from which the idle line continues (le). Each drawn group starts
// no further left than the previous one ended.
void DrawPackets(QPainter &painter, DsoDecodeReads &h, const DecodeAxis &axis, uint32_t first, uint32_t last,
                 int xFirst, int xLast, int y, int rh, const QColor &rowPen)
{
    const int mid = y + rh / 2;
    const int64_t tL = axis.Time(0), tR = axis.Time(axis.w);
    const QFontMetrics metrics(painter.font());
    const int mw = metrics.horizontalAdvance(QLatin1Char('M'));
    const uint8_t *info = h.GetDecodeInfo();
    const int64_t count = h.GetDecodeInfoCnt();
    // Times off the screen are pinned to its left edge or to the row's end.
    auto pixelOf = [&](int64_t t) { return t > tR ? xLast : t < tL ? 0 : axis.Pixel(t); };
    uint32_t n = first, r = first;
    int q = axis.Pixel(tL), pl = q, le = xFirst;
    int64_t nt = tL;
    while (info && r < last && int64_t(r) < count) {
        const uint32_t s = info[r] & kSpanMask;
        // A zero span would never advance r, so the walk stops.
        if (s == 0)
            break;
        r += s;
        // A group ending at the last record ends at that record's time: no record past the
        // count is asked for.
        const uint32_t end = uint32_t(std::min<int64_t>(r, count - 1));
        // The group ends too early to be told apart, so it is left pending: n stays, and the next
        // group drawn starts at its first record.
        if (h.GetTimestamp(end) < nt)
            continue;
        // Taken from the left edge of the box drawn before this one, so it must precede the update
        // of pl.
        nt = axis.Time(pl + 1);
        // First record of the newest group alone; after a merge n lies before it. Text and colours
        // come from this group.
        const uint32_t g = r - s;
        bool anyBox = false;
        for (uint32_t e = n; e < r && int64_t(e) < count && !anyBox; ++e)
            anyBox = !(info[e] & kLineMark);
        const int64_t tS = h.GetTimestamp(n);
        const int64_t tE = std::max(h.GetTimestamp(end), tS);
        // The bound q keeps a box from overlapping the one before it.
        const int bl = std::max(pixelOf(tS), q);
        const int br = std::max(pixelOf(tE), q);
        pl = bl;
        q = br;
        // The last record of the stretch decides between line and box. If boxes were merged into a
        // line, a vertical tick keeps a trace of them.
        if (info[std::min<int64_t>(r, count) - 1] & kLineMark) {
            if (anyBox)
                painter.drawLine(bl, y, bl, y + rh);
            painter.setPen(rowPen);
            painter.drawLine(le, mid, br, mid);
        } else if (br - bl < 5) {
            painter.setPen(rowPen);
            painter.drawLine(le, mid, bl, mid);
            painter.setBrush(Qt::black);
            painter.drawRect(QRect(QPoint(bl, y), QPoint(br - 1, y + rh - 1)));
        } else {
            DsoDecodeText packet;
            h.GetDecodeData(g, &packet);
            // For bl = 100, br = 140, y = 20 and rh = 16 the tips are at (100, 28) and (140, 28),
            // and the flat edges run from 102 to 138.
            const QPolygon hexagon({QPoint(bl, mid), QPoint(bl + 2, y), QPoint(br - 2, y), QPoint(br, mid),
                                    QPoint(br - 2, y + rh), QPoint(bl + 2, y + rh)});
            painter.setPen(Qt::NoPen);
            painter.setBrush(FromColorRef(packet.fillColor));
            painter.drawPolygon(hexagon, Qt::OddEvenFill);
            QPolygon outline;
            // Starting at le joins the idle line before the packet to its outline in one stroke.
            outline << QPoint(le, mid) << hexagon << QPoint(bl, mid);
            painter.setPen(rowPen);
            painter.drawPolyline(outline);
            if (mw < br - bl) {
                const QRect box(QPoint(bl + 2, y + 1), QPoint(br - 3, y + rh - 1));
                QString text = packet.text;
                int align = Qt::AlignCenter;
                // Falls back to the reduced text; if that is still too wide it is left-aligned, so
                // that its beginning stays readable.
                if (metrics.horizontalAdvance(text) > br - bl) {
                    text = h.GetDecodeData_Reduced(g);
                    if (metrics.horizontalAdvance(text) > br - bl)
                        align = Qt::AlignLeft | Qt::AlignVCenter;
                }
                painter.setPen(FromColorRef(packet.textColor));
                painter.drawText(box, align, text);
            }
        }
        le = br;
        n = r;
    }
    // Continues the idle line from the last packet to the end of the row.
    if (le != xLast) {
        painter.setPen(rowPen);
        painter.drawLine(le, mid, xLast, mid);
    }
}

// Draws one decoder's row. A running analysis takes precedence over suspension, and suspension
// over the packets; a failed range or check gives a red banner whose text depends on whether the
// waveform has any duration.
void DrawDecodeRow(QPainter &painter, DsoDecodeReads &h, const _BUS_DECODE_CFG &item, const WAVE_DATA &data,
                   const CtrlPanelParam &cp, int w, int y, int rh)
{
    // Analog and digital sources have their own sample rate and origin, so the axis must take both
    // from the same side.
    DecodeAxis axis{cp, w, item.fAnalog ? data.analogSampleRate : data.digitalSampleRate,
                    item.fAnalog ? data.deviceStart[0] - data.deviceOffset[0] : data.digitalStart - data.digitalBase};
    // The upper limit keeps a sample period of at least one picosecond.
    if (axis.rate <= 0 || axis.rate > 1000000000000LL || cp.i64TimeDiv <= 0 || w <= 0 || rh <= 0)
        return;
    const int64_t tL = axis.Time(0), tR = axis.Time(w);
    // The row covers only the part of the screen where the decoded waveform exists.
    const int xFirst = axis.Pixel(std::max(tL, h.GetWaveFirstTS()));
    const int xLast = axis.Pixel(std::min(tR, h.GetWaveLastTS()));
    const QColor rowPen = item.cColor == -1 ? QColor(Qt::white) : dso::ChannelColor(item.cColor);
    const QBrush previous = painter.brush();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBrush(Qt::SolidPattern);
    painter.setPen(rowPen);
    uint32_t first = 0, last = 0;
    const bool range = h.GetDecodeCvtRange(tL, tR, &first, &last);
    auto band = [&](const QColor &fill, const QString &text) {
        const QRect rect(QPoint(0, y), QPoint(xLast - 1, y + rh - 1));
        painter.fillRect(rect, fill);
        painter.setPen(Qt::yellow);
        painter.drawText(rect, Qt::AlignCenter, text);
    };
    if (h.IsDecodeProcessing())
        band(QColor(0, 138, 198), DsoDisplayText::tr("Analyzing..."));
    else if (item.byRowFlags & kSuspended)
        band(QColor(112, 112, 112), DsoDisplayText::tr("Decoder suspended by user"));
    else if (range && h.PreCheckDecodeData()) {
        if (!h.IsDecodeNeedDraw())
            DrawPackets(painter, h, axis, first, last, xFirst, xLast, y, rh, rowPen);
    } else
        band(Qt::darkRed, h.GetWaveFirstTS() < h.GetWaveLastTS() ? DsoDisplayText::tr("Analysis Error!!") : DsoDisplayText::tr("No Waveform!!"));
    painter.setBrush(previous);
}

} // namespace

void DsoDisplay::ConvertDecodeToPixmap(QList<DsoDecodeReads *> handlers, WAVE_DATA *data, const PAINT_SETTING &setting)
{
    const CtrlPanelParam &cp = setting.param;
    // Handlers and bus settings are paired by position; extra entries on either side are ignored.
    // A count of 0 must leave early, because the row height is divided by it.
    const int m = std::min(handlers.size(), cp.listBus.size());
    if (m == 0 || !data) {
        std::lock_guard<std::mutex> locker(pixmapMutex);
        // This empties the main set even when altImageSet is on.
        decodePixmaps.clear();
        return;
    }
    QList<QImage> images;
    for (int p = 0; p < std::min(cp.iPanelCount, kPaintPanes); ++p) {
        if (setting.ctrlRects[p].isEmpty())
            continue;
        const QRect plot = setting.Rect(p, CtrlRect::kPlot);
        QImage image = scopedraw::TransparentImage(plot);
        if (p == cp.bBusPanel && !image.isNull()) {
            const QRect area = setting.Rect(p, CtrlRect::kDecodeLabels);
            // Rounded down: 100 pixels for 3 rows give 33 each and leave one unused.
            const int rh = area.height() / m;
            // The rectangles share the window's coordinates, while the image starts at the plot's
            // corner.
            const int y0 = area.top() - plot.top();
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            // A missing handler leaves its row blank without moving the rows below it.
            for (int k = 0; k < m; ++k)
                if (handlers[k])
                    DrawDecodeRow(painter, *handlers[k], cp.listBus[k], *data, cp, image.width(), y0 + k * rh, rh);
        }
        images.append(image);
    }
    StoreLayers(setting.altImageSet ? altDecodePixmaps : decodePixmaps, images);
}

void DsoDisplay::DrawDecodeLabel(const PAINT_SETTING &s, QPainter *painter, int pane)
{
    const CtrlPanelParam &cp = s.param;
    if (!painter || cp.listBus.isEmpty() || pane != cp.bDigitalPanel)
        return;
    const QRect area = s.Rect(pane, CtrlRect::kDecodeLabels);
    const int rh = area.height() / cp.listBus.size();
    const QFont font = painter->font();
    for (int k = 0; k < cp.listBus.size(); ++k) {
        const _BUS_DECODE_CFG &item = cp.listBus[k];
        const QRect cell(QPoint(area.left(), area.top() + k * rh), QPoint(area.right(), area.top() + k * rh + rh - 1));
        painter->fillRect(cell, QColor(200, 255, 255));
        // Both names are read up to their array size at most, so a name that fills its array needs
        // no terminator.
        const QString texts[] = {QString::fromLatin1(item.szBusName, int(qstrnlen(item.szBusName, sizeof item.szBusName))),
                                 QString::fromLatin1(item.szDecodeName, int(qstrnlen(item.szDecodeName, sizeof item.szDecodeName))),
                                 QStringLiteral("Decode"), QStringLiteral("D")};
        bool drawn = false;
        for (const QString &text : texts) {
            if (text.isEmpty())
                continue;
            // Each text is tried from the painter's size down to 5 points before the next, shorter
            // fallback: a 9 point font gives five attempts. A font sized in pixels reports -1 and
            // starts at 5.
            for (int size = std::max(5, font.pointSize()); size >= 5 && !drawn; --size) {
                QFont trial(font.family());
                trial.setPointSize(size);
                const QFontMetrics metrics(trial);
                if (metrics.horizontalAdvance(text) < cell.width() && metrics.height() < cell.height()) {
                    painter->setFont(trial);
                    painter->setPen(Qt::black);
                    painter->drawText(cell, Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignVCenter, text);
                    drawn = true;
                }
            }
            if (drawn)
                break;
        }
    }
    // Undoes the trial fonts, so the caller's later text keeps its own font.
    painter->setFont(font);
}

QList<QImage> DsoDisplay::DecodeLayers(bool altSet) const
{
    // The lock covers the copy of the list; the caller's copy is unaffected when a new set is
    // stored.
    std::lock_guard<std::mutex> locker(pixmapMutex);
    return altSet ? altDecodePixmaps : decodePixmaps;
}
