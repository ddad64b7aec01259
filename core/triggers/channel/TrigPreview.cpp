/*
 * Paints the small waveform pictures for the timeout and pulse-width triggers and makes the texts
 * placed in them. Both pictures put the signal in the upper half and a dimension line with the
 * time condition below it. Labels of one channel get a single level trace, wider ones a pair of
 * crossing lines as for a bus. Positions are fractions of the pixmap size, while gaps and
 * arrowheads are fixed pixel counts. Times arrive in nanoseconds and are multiplied by 1000 for
 * FormatTimeValue.
 */
#include "core/triggers/channel/TrigPreview.h"

#include "core/format/TimeFormat.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

QString PreviewValueText(int64_t value, int labelWidth, bool withSuffix)
{
    // One hex digit per four channels, rounded up: a width of 5 gives 2 digits, so the value 10
    // reads "0A", or "0Ah" with the suffix. The suffix is added after toUpper to stay lower case.
    const int digits = std::max(1, (labelWidth + 3) / 4);
    QString text = QStringLiteral("%1").arg(uint32_t(uint64_t(value) & 0xFFFFFFFFu), digits, 16, QLatin1Char('0')).toUpper();
    if (withSuffix)
        text += QLatin1Char('h');
    return text;
}

namespace {

// The dimension of a time between m and o in the band below the low level: ticks at both ends
// (the far one dashed), arrows pointing outward and the text between them.
void DrawDimension(QPainter &p, int m, int o, int top, int bottom, const QString &text)
{
    const int mid = (top + bottom) / 2;
    p.drawLine(m, top, m, bottom);
    // Each arrow line stops 30 pixels short of the text. With m = 20, o = 180 and a text 60 wide,
    // len is 20: the lines cover 20 to 40 and 160 to 180 around a text from 70 to 130.
    const int len = (o - QFontMetrics(p.font()).horizontalAdvance(text) - m) / 2 - 30;
    p.drawLine(m, mid, m + len, mid);
    p.drawLine(m, mid, m + 5, mid - 5);
    p.drawLine(m, mid, m + 5, mid + 5);
    p.drawLine(o, mid, o - len, mid);
    p.drawLine(o, mid, o - 5, mid - 5);
    p.drawLine(o, mid, o - 5, mid + 5);
    QPen dashed = p.pen();
    dashed.setStyle(Qt::DashLine);
    // The saved state brings the solid pen back for the text and for whatever the caller draws
    // next.
    p.save();
    p.setPen(dashed);
    p.drawLine(o, top, o, bottom);
    p.restore();
    p.drawText(QRect(QPoint(m, top), QPoint(o, bottom)), Qt::AlignCenter, text);
}

} // namespace

QPixmap DrawTimeoutPreview(QSize size, int labelWidth, int64_t value, bool anyValue, int64_t timeNs)
{
    // A pixmap of zero size would be null and could not be painted on, so each side is at least 1.
    const int W = std::max(1, size.width()), H = std::max(1, size.height());
    QPixmap pixmap(W, H);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::yellow, 1));
    p.setFont(QFont(QStringLiteral("Arial"), 9));

    // For 200 by 100 pixels this gives m = 20, o = 180, low = 50, high = 10, top = 55 and bottom =
    // 85. Pixel rows count downward, so high is the smaller number.
    const int m = int(0.1 * W), o = int(0.9 * W), low = int(0.5 * H), high = int(0.1 * H);
    const int top = int(0.5 * H) + 5, bottom = int(0.5 * H + 0.3 * H) + 5;
    const int end = W - 4;
    const QString valueText = anyValue ? QCoreApplication::translate("LaTrigTimeout", "Any")
                                       : PreviewValueText(value, labelWidth, labelWidth > 1);
    const QString timeText = QStringLiteral("Time > ") + FormatTimeValue(double(timeNs) * 1000.0, 3, false);

    // A value of 1 draws a rising edge at m, 0 a falling one. The level then runs on to the right
    // border without a second edge, since a timeout has no end of pulse to show.
    if (labelWidth <= 1 && !anyValue) {
        const int level = value ? high : low, other = value ? low : high;
        p.drawLine(5, other, m, other);
        p.drawLine(m, other, m, level);
        p.drawLine(m, level, end, level);
    } else {
        // A bus, or a label that may hold any value, shows both levels at once, swapping over
        // within 3 pixels either side of m.
        p.drawLine(5, high, m - 3, high);
        p.drawLine(5, low, m - 3, low);
        p.drawLine(m - 3, high, m + 3, low);
        p.drawLine(m - 3, low, m + 3, high);
        p.drawLine(m + 3, high, end, high);
        p.drawLine(m + 3, low, end, low);
    }
    DrawDimension(p, m, o, top, bottom, timeText);
    p.drawText(QRect(QPoint(m, high), QPoint(o, low)), Qt::AlignCenter, valueText);
    return pixmap;
}

QString WidthConditionText(int condition, int64_t t1Ns, int64_t t2Ns)
{
    const QString t1 = FormatTimeValue(double(t1Ns) * 1000.0, 3, false);
    const QString t2 = FormatTimeValue(double(t2Ns) * 1000.0, 3, false);
    switch (condition) {
    case 1: return QStringLiteral("Time != ") + t1;
    case 2: return QStringLiteral("Time > ") + t1;
    case 3: return QStringLiteral("Time <= ") + t1;
    case 4: return t1 + QStringLiteral(" < Time < ") + t2;
    case 5: return QStringLiteral("(Time < ") + t1 + QStringLiteral(") OR (Time > ") + t2 + QLatin1Char(')');
    // Covers condition 0 and also numbers outside the list, such as the -1 of a combo box with no
    // selection.
    default: return QStringLiteral("Time = ") + t1;
    }
}

QPixmap DrawWidthPreview(QSize size, int labelWidth, int64_t value, int64_t t1Ns, int64_t t2Ns, int condition)
{
    const int W = std::max(1, size.width()), H = std::max(1, size.height());
    QPixmap pixmap(W, H);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::yellow, 1, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    p.setFont(QFont(QStringLiteral("Arial"), 9));

    const int xL = int(0.1 * W), xR = int(0.9 * W), yMid = int(0.5 * H), yTop = int(0.1 * H);
    const int yA = yMid + 5, yB = int(0.3 * H) + yMid + 5, yC = (yA + yB) / 2;
    const QString valueText = PreviewValueText(value, labelWidth, labelWidth > 1);
    const QString text = WidthConditionText(condition, t1Ns, t2Ns);

    if (labelWidth < 2) {
        // The pulse stands on the opposite level: for the value 1 it rises from yMid to yTop and
        // falls back at xR, for 0 it is mirrored.
        const int yBase = value ? yMid : yTop, yP = value ? yTop : yMid;
        p.drawLine(5, yBase, xL, yBase);
        p.drawLine(xL, yBase, xL, yP);
        p.drawLine(xL, yP, xR, yP);
        p.drawLine(xR, yBase, xR, yP);
        p.drawLine(xR, yBase, W - 5, yBase);
    } else {
        // Each pass draws one of the two bus lines with U and V exchanged; only both together give
        // the closed shape.
        for (auto [U, V] : {std::pair<int, int>{yTop, yMid}, std::pair<int, int>{yMid, yTop}}) {
            p.drawLine(5, U, xL - 3, U);
            p.drawLine(xL - 3, U, xL + 3, V);
            p.drawLine(xL + 3, V, xR - 3, V);
            // Starts at U although this pass has just drawn its line at V. The other pass supplies
            // the matching stroke, and the two form the cross at xR.
            p.drawLine(xR - 3, U, xR + 3, V);
            p.drawLine(xR + 3, U, W - 5, U);
        }
    }
    const int G = (xR - QFontMetrics(p.font()).horizontalAdvance(text) - xL) / 2 - 30;
    p.drawLine(xL, yA, xL, yB);
    p.drawLine(xR, yA, xR, yB);
    p.drawLine(xL, yC, xL + G, yC);
    p.drawLine(xR, yC, xR - G, yC);
    p.drawLine(xL, yC + 1, xL + 5, yC - 4);
    p.drawLine(xL, yC, xL + 5, yC + 5);
    p.drawLine(xR, yC + 1, xR - 5, yC - 4);
    p.drawLine(xR, yC, xR - 5, yC + 5);
    // A QRect made from two points includes both corners, hence the 1 taken off the right and
    // bottom edges.
    p.drawText(QRect(QPoint(xL, yTop), QPoint(xR - 1, yMid - 1)), Qt::AlignCenter, valueText);
    p.drawText(QRect(QPoint(xL, yA), QPoint(xR - 1, yB - 1)), Qt::AlignCenter, text);
    return pixmap;
}
