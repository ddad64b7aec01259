/*
 * Paints one decode label's row from the records its handler holds. DrawDecodeRow maps the visible
 * time window to pixels in a RowGeometry, then picks a status box, the plug-in's own drawing or
 * DrawRecords. DrawRecords walks the record groups from left to right, merges those too short to
 * show and draws boxes or idle lines. The helpers divide by width and span and rely on
 * DrawDecodeRow having ruled out zero for both.
 */
#include "apps/mixscope/decode/DecodeRowPainter.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/widgets/WaveformPalette.h"
#include "core/decode/LaDecodeHandler.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace jx::decoderows {

using jx::waveform::WaveformScene;
using jx::waveform::WaveformWindow;

namespace {

// The decoders' colour words are 0x00BBGGRR.
QColor FromColorRef(uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Texts of the WaveformArea context: lupdate reads the calls made through this class.
struct WaveformAreaText {
    Q_DECLARE_TR_FUNCTIONS(WaveformArea)
};

// Maps capture time to the row's pixels. xEnd is where the window or the capture ends, whichever
// comes first, so it can lie left of x + w.
struct RowGeometry {
    int x, y, w, h, mid, xEnd;
    uint64_t start, span, wEnd;

    // Pixel of time t, clamped to the window.
    int Pixel(uint64_t t) const
    {
        if (t > wEnd)
            return xEnd;
        if (t < start)
            return x;
        // The product is taken in 128 bits because a 64-bit time multiplied by the width could
        // overflow. With start 1000, span 2000 and w 500, t 1500 gives 500 * 500 / 2000 = 125
        // pixels right of x.
        return int(static_cast<unsigned __int128>(t - start) * unsigned(w) / span) + x;
    }
};

void DrawStatus(QPainter &A, QPainter &B, const RowGeometry &g, const QColor &fill, const QString &text)
{
    const QRect box(QPoint(g.x, g.y), QPoint(g.xEnd - 1, g.y + g.h - 1));
    A.fillRect(box, fill);
    if (text.isEmpty())
        return;
    B.save();
    B.setPen(QColor(255, 255, 0));
    B.drawText(box, Qt::AlignCenter, text);
    B.restore();
}

void DrawRecords(QPainter &A, QPainter &B, LaDecodeHandler &handler, const RowGeometry &g, uint32_t first,
                 uint32_t last, const QColor &line)
{
    const uint8_t *layout = handler.GetRecordFlags();
    const uint64_t layoutCount = std::min<uint64_t>(handler.GetRecordFlagCount(), handler.RecordCount());
    if (!layout)
        return;
    const int mW = QFontMetrics(B.font()).horizontalAdvance(QLatin1Char('M'));
    // Past the last entry the time stamp is all ones, so the last record ends at xEnd.
    auto stamp = [&](uint32_t i) { return uint64_t(handler.GetTimestamp(i)); };
    uint64_t minTime = g.start + g.span / uint64_t(g.w);
    // walk is the first record not yet drawn, so walk up to next covers everything merged into the
    // coming box.
    uint32_t walk = first;
    int D = g.x, prevEnd = g.x, lastEnd = g.x;
    const QPen linePen(line);
    for (uint32_t i = first; i <= last && i < layoutCount;) {
        const uint32_t count = layout[i] & kRecordGroupMask;
        // A group length of 0 would keep i in place and loop forever.
        if (count == 0)
            break;
        const uint32_t next = i + count;
        // A group that reaches past last is drawn however short it is, since no later one could
        // take it in.
        if (next <= last && stamp(next) < minTime) {
            i = next; // merges into the next drawn record
            continue;
        }
        // D still holds the left edge of the previously drawn record here. With x 0, w 100, span
        // 1000 and D 40 the new limit is start + 41 * 1000 / 100 = start + 410.
        minTime = g.start + uint64_t(static_cast<unsigned __int128>(unsigned(D - g.x + 1)) * g.span / unsigned(g.w));
        bool any = false;
        for (uint32_t j = walk; j < next && j < layoutCount;) {
            const uint32_t c = std::max<uint32_t>(layout[j] & kRecordGroupMask, 1);
            if (!(layout[j] & kRecordNoLabel))
                any = true;
            j += c;
        }
        // Both edges are held at or right of the previous end, so boxes do not overlap and a time
        // stamp that runs backwards cannot give a negative width.
        const uint64_t J = stamp(walk), E = std::max(stamp(next), J);
        D = std::max(g.Pixel(J), prevEnd);
        const int R = std::max(g.Pixel(E), prevEnd);
        prevEnd = R;
        // The flag is read from the group's last entry, next - 1, which is not its head entry i
        // when count is above 1.
        const bool idle = next - 1 < layoutCount && (layout[next - 1] & kRecordNoLabel);
        A.setPen(linePen);
        if (idle) {
            if (any)
                A.drawLine(D, g.y, D, g.y + g.h);
            A.drawLine(lastEnd, g.mid, R, g.mid);
            lastEnd = R;
        } else {
            // A first record starting left of the window is drawn from x, also when x is 0.
            const int w = R - D;
            // The slanted ends take 2 pixels on each side, so a box of 4 pixels or less is drawn
            // as a plain black rectangle.
            if (w <= 4) {
                A.setBrush(Qt::black);
                A.drawLine(lastEnd, g.mid, D, g.mid);
                A.drawRect(D, g.y, w, g.h);
            } else {
                // A box made of merged records takes its colours and text from the last group, i,
                // not from walk.
                LA_DECODE_DATA rec;
                handler.GetDecodeData(i, &rec);
                const int bottom = g.y + g.h;
                const QPolygon box({QPoint(D, g.mid), QPoint(D + 2, g.y), QPoint(R - 2, g.y), QPoint(R, g.mid),
                                    QPoint(R - 2, bottom), QPoint(D + 2, bottom), QPoint(D, g.mid)});
                A.setBrush(FromColorRef(rec.crFill));
                A.drawPolygon(box, Qt::OddEvenFill);
                QPolygon outline;
                outline << QPoint(lastEnd, g.mid) << box;
                A.drawPolyline(outline);
                if (w > mW) {
                    const QRect room(QPoint(D + 2, g.y + 1), QPoint(R - 3, bottom - 1));
                    const QFontMetrics fm(B.font());
                    QString text = rec.text;
                    int align = Qt::AlignCenter;
                    if (fm.horizontalAdvance(text) > w) {
                        text = handler.GetDecodeData_Reduced(i);
                        if (fm.horizontalAdvance(text) > w)
                            align = Qt::AlignLeft | Qt::AlignVCenter;
                    }
                    B.setPen(FromColorRef(rec.crText));
                    B.drawText(room, align, text);
                }
            }
            lastEnd = R;
        }
        walk = next;
        i = next;
    }
    if (lastEnd != g.xEnd) {
        A.setPen(linePen);
        A.drawLine(lastEnd, g.mid, g.xEnd, g.mid);
    }
}

} // namespace

void DrawDecodeRow(QPainter &A, QPainter &B, const WaveformScene &scene, const WaveformWindow &window,
                   const CHINFO &label, int x, int y, int w, int h, int k)
{
    if (w <= 0 || h <= 0 || window.span == 0)
        return;
    RowGeometry g{};
    g.x = x;
    g.y = y;
    g.w = w;
    g.h = h;
    g.mid = y + h / 2;
    g.start = window.start;
    g.span = window.span;
    g.wEnd = std::min(window.captureEnd, window.start + window.span);
    // A capture that ends before the window gives an empty row. With start 0, span 1000, w 500 and
    // a capture end of 600, xEnd is x + 300.
    g.xEnd = g.wEnd < g.start ? x : int(static_cast<unsigned __int128>(g.wEnd - g.start) * unsigned(w) / g.span) + x;

    const QColor line = jx::waveform::PaletteColour(int(label.uiColor));
    A.save();
    A.setPen(line);
    B.save();
    B.setBackgroundMode(Qt::TransparentMode);
    LaDecodeHandler *handler = scene.decodeHandler ? scene.decodeHandler(k) : nullptr;
    uint32_t first = 0, last = 0;
    // The order matters: a running decode or a suspended label shows its status even if the
    // handler still has records.
    if (handler && handler->IsDecodeProcessing()) {
        DrawStatus(A, B, g, QColor(0, 138, 198), WaveformAreaText::tr("Analyzing..."));
    } else if (label.uiFlags & kChFlagSuspendDecode) {
        DrawStatus(A, B, g, QColor(112, 112, 112), WaveformAreaText::tr("Decoder suspended by user"));
    } else if (handler && label.iDecodeIndex != -1 && handler->PreCheckDecodeData() &&
               handler->GetDecodeCvtRange(int64_t(g.start), int64_t(g.wEnd), &first, &last)) {
        if (handler->IsDecodeNeedDraw())
            handler->DrawPluginGraphics(&A, &B, const_cast<CHINFO *>(&label), x, y, w, h, window.start,
                                        window.start + window.span);
        else
            DrawRecords(A, B, *handler, g, first, last, line);
    } else {
        // Also reached when the range lookup fails. A label without a decoder gets the red fill
        // with no text, and fewer than 4 entries count as no waveform.
        const uint64_t entries = scene.lists ? scene.lists->EntryCount() : 0;
        const QString text =
            label.iDecodeIndex == -1 ? QString() : entries < 4 ? WaveformAreaText::tr("No Waveform!!") : WaveformAreaText::tr("Analysis Error!!");
        DrawStatus(A, B, g, QColor(128, 0, 0), text);
    }
    B.restore();
    A.restore();
}

} // namespace jx::decoderows
