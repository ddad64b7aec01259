/*
 * Paints a short bit pattern on a fixed-size widget, either as a two-level line or as carrier
 * bursts. SetCarrier stores the mode and schedules a repaint; paintEvent then redraws the whole
 * picture from that flag, going from left to right in half-bit steps.
 */
#include "plugins/framework/dialog/EncodingPicture.h"

#include <QPainter>

#include <iterator>

namespace {

// The bits drawn: 1, 1, 0, 1, 0, 0 (a mark in the second half of a 1, the first of a 0).
constexpr bool kBits[] = {true, true, false, true, false, false};
constexpr int kCell = 24;           // pixels a bit
// Six cells of 24 pixels from x = 8 end at 152, inside the 160-pixel width.
constexpr int kLeft = 8, kHigh = 22, kLow = 58;

} // namespace

EncodingPicture::EncodingPicture(QWidget *parent) : QWidget(parent)
{
    setFixedSize(160, 80);
}

void EncodingPicture::SetCarrier(bool carrier)
{
    if (carrier == m_carrier)
        return;
    m_carrier = carrier;
    update();
}

void EncodingPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(192, 192, 192));
    // The `<=` adds a seventh grid line that closes the last cell.
    for (int i = 0; i <= int(std::size(kBits)); ++i)
        p.drawLine(kLeft + i * kCell, 10, kLeft + i * kCell, 70);
    p.setPen(QPen(Qt::black, 2));
    int level = kLow;
    int x = kLeft;
    for (bool bit : kBits) {
        for (int half = 0; half < 2; ++half) {
            const bool marked = bit ? half == 1 : half == 0;
            const int x2 = x + kCell / 2;
            if (m_carrier) {
                // A burst: carrier pulses across the marked half, the line low between them.
                if (marked) {
                    p.setPen(QPen(Qt::black, 1));
                    // Pulses start every 3 pixels, and the condition keeps each inside its half:
                    // 12 pixels hold four, at offsets 0, 3, 6 and 9.
                    for (int px = x; px + 2 <= x2; px += 3) {
                        p.drawLine(px, kLow, px, kHigh);
                        p.drawLine(px, kHigh, px + 1, kHigh);
                        p.drawLine(px + 1, kHigh, px + 1, kLow);
                    }
                    p.setPen(QPen(Qt::black, 2));
                }
                // The low line runs under marked and unmarked halves alike, joining the pulses
                // into one trace.
                p.drawLine(x, kLow, x2, kLow);
            } else {
                const int want = marked ? kHigh : kLow;
                // An edge is drawn only where the level changes. Between a 1 and a following 0 the
                // line stays high, so that boundary has none.
                if (want != level)
                    p.drawLine(x, level, x, want);
                level = want;
                p.drawLine(x, level, x2, level);
            }
            x = x2;
        }
    }
    p.setPen(Qt::darkGray);
    p.drawText(QRect(0, 66, width(), 14), Qt::AlignCenter, m_carrier ? tr("carrier bursts") : tr("Manchester"));
}
