/*
 * Paints the step diagram in one pass over the row list, moving a pen position to the right as it
 * goes. An IF row starts a new branch with a fresh clock trace, and a Then row puts a dotted gap
 * before its box. The clock is gathered in one path and stroked at the end, over the boxes and
 * markers already drawn.
 */
#include "core/triggers/channel/multi/DrawSequence.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace jx::triggers;
using namespace seqdraw;

namespace {

// Texts of the MultiTrigDlg context: lupdate reads the calls made through this class.
struct MultiTrigText {
    Q_DECLARE_TR_FUNCTIONS(MultiTrigDlg)
};

// m is the x of a branch's last clock edge; the triangle's tip, the stem and the foot are all
// placed from it.
void DrawTriggerMarker(QPainter &p, int m)
{
    // Outlined as well as filled: a fill alone leaves out the triangle's base row.
    p.setBrush(Qt::yellow);
    p.drawPolygon(QPolygon({QPoint(m, kTriggerTop), QPoint(m + 3, kTriggerTop + 3), QPoint(m - 3, kTriggerTop + 3)}));
    p.setBrush(Qt::NoBrush);
    p.drawLine(m, kTriggerTop, m, kTriggerTop + 11);
    p.drawLine(m, kTriggerTop + 11, m - 6, kTriggerTop + 11);
}

} // namespace

QPixmap DrawSequence(const std::vector<SeqRow> &rows, int width, bool stateMode, int seqBy, const QString &clockText)
{
    // A pixmap without width is null and cannot be painted on, so at least one column is kept.
    QPixmap pixmap(std::max(width, 1), kHeight);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setFont(QFont(QStringLiteral("Arial"), 8));
    const QPen solid(QBrush(Qt::yellow), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    QPen dotted = solid;
    dotted.setStyle(Qt::DotLine);
    p.setPen(solid);

    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    p.drawText(QRect(15, 42, 80, 22), left, MultiTrigText::tr("Pattern"));
    p.drawText(QRect(15, 106, 80, 22), left, MultiTrigText::tr("Trigger"));
    const int h = p.fontMetrics().height();
    QString clockLabel;
    if (stateMode)
        clockLabel = MultiTrigText::tr("State\nCondition");
    else if (seqBy != kSeqSampleClock)
        clockLabel = clockText;
    else
        clockLabel = MultiTrigText::tr("Sample\nClock");
    // The box is two text lines high and centred on y 85, midway between the clock levels 74 and
    // 96.
    p.drawText(QRect(15, 85 - h, 80, 2 * h), left, clockLabel);

    const bool changing = seqBy == kSeqCustomChanging;
    // Only the falling clock starts high, so that the first edge drawn at a step's middle is a
    // falling one.
    const int startLevel = seqBy == kSeqCustomFalling ? kClockHigh : kClockLow;
    const auto flip = [](int level) { return level == kClockHigh ? kClockLow : kClockHigh; };
    const int orWidth = p.fontMetrics().horizontalAdvance(MultiTrigText::tr("OR IF"));

    QPainterPath clock;
    int x = kFirstColumn, level = startLevel, branch = -1, lastPulse = kFirstColumn;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SeqRow &row = rows[i];
        if (!row.IsStep())
            continue;
        if (row.kind == kSeqIf) {
            // A new IF closes the branch before it, whose marker goes under its last edge; the
            // final branch gets its marker after the loop.
            if (branch >= 0)
                DrawTriggerMarker(p, lastPulse);
            ++branch;
            QString caption = MultiTrigText::tr("IF");
            if (i != 0) {
                x += kBranchGap;
                caption = MultiTrigText::tr("OR IF");
            }
            p.drawText(QRect(x, 10, orWidth, 22), left, caption);
            x += 10;
            level = startLevel;
            clock.moveTo(x, level);
        } else if (row.kind == kSeqThen) {
            p.setPen(dotted);
            p.drawLine(x - 1, 53, x + kThenGap, 53);
            p.drawLine(lastPulse + 15, level, x + kThenGap, level);
            p.setPen(solid);
            // Moving without drawing leaves the solid trace open where the dotted line stands for
            // the wait.
            clock.moveTo(x + kThenGap, level);
            x += kThenGap;
        }
        const QPolygon box({QPoint(x, 52), QPoint(x + 3, 42), QPoint(x + 26, 42), QPoint(x + 29, 52),
                            QPoint(x + 26, 63), QPoint(x + 3, 63)});
        p.drawPolygon(box);
        p.drawText(QRect(x, 42, 30, 22), Qt::AlignCenter, QStringLiteral("P%1").arg(row.slot + 1));
        const int pulse = x + 15;
        clock.lineTo(pulse, level);
        level = flip(level);
        clock.lineTo(pulse, level);
        clock.lineTo(pulse + 15, level);
        // Rising and falling clocks return to their start level after 15 pixels, so each step
        // shows the same edge. A changing clock stays flipped, so the edges alternate: with the
        // first box at x 105, it goes up at 120 and down at 150 for a Next step.
        if (!changing) {
            level = flip(level);
            clock.lineTo(pulse + 15, level);
        }
        lastPulse = pulse;
        x += kBoxWidth;
    }
    if (branch >= 0)
        DrawTriggerMarker(p, lastPulse);
    p.drawPath(clock);
    p.end();
    return pixmap;
}
