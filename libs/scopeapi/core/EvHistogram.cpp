// The histogram picture of one EV parameter: the share of its test values in ten bins over the
// measured range, and under it the range against the limits with the margins in percent.
#include "libs/scopeapi/scopeapi.h"

#include "libs/scopeapi/ev/VirtualEV.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

const QColor kOrange(255, 128, 0);

// The family as a text of its own: Qt's font cache keeps the family of every font drawn with
// until the program ends, and a literal's text would go with the library when it is unloaded.
QFont Arial(int points)
{
    QFont font(QString::fromLatin1("Arial"));
    font.setPointSize(points);
    return font;
}

QString Percent(double v)
{
    return QString::asprintf("%.1lf", v);
}

} // namespace

// The strip's two texts, the minimum's left of its end of the bar and the maximum's right of its
// end: texts that would overlap are moved apart around the bar's middle, and a text that would
// leave the picture is moved in and pushes the other one along, so that the two stay in their
// order, apart, and within the picture (as far as the picture is wide enough for both).
void PlaceEvHistogramStripTexts(double bar0, double bar1, double minW, double maxW, double W, double *minX,
                                double *maxX)
{
    constexpr double gap = 4;
    double a = bar0 - minW - gap, b = bar1 + gap;
    if (a + minW > b) {
        const double mid = (bar0 + bar1) / 2;
        a = mid - minW - gap / 2;
        b = mid + gap / 2;
    }
    if (b + maxW > W) {
        b = std::max(0.0, W - maxW);
        a = std::min(a, b - gap - minW);
    }
    if (a < 0) {
        a = 0;
        b = std::min(std::max(b, a + minW + gap), std::max(0.0, W - maxW));
    }
    *minX = a;
    *maxX = b;
}

QPixmap DrawEvHistogram(VirtualEV *test, int row, int W, int H, const QStringList &texts, EV_HISTOGRAM_INFO *out)
{
    if (W <= 0 || H <= 0)
        return QPixmap();
    QList<int> bins;
    QList<double> values;
    QList<bool> flags;
    const bool read = test->ReadAcquisitionRecords(row, &bins, 10, &values, &flags);
    QImage image(W, H, QImage::Format_RGB32);
    if (!read) {
        image.fill(Qt::black);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QFont font = Arial(16);
        p.setFont(font);
        p.setPen(kOrange);
        const QString text = QStringLiteral("No Histogram Image");
        const QFontMetrics fm(font);
        p.drawText(W / 2 - fm.horizontalAdvance(text) / 2, fm.height() / 2 + H / 2, text);
        p.end();
        return QPixmap::fromImage(image);
    }
    // A minimum above the maximum is no measured range: records the overview counted none of
    // leave the aggregates at their reset values (+-1e12), and margins against them would be
    // figures of billions of percent.
    if (values.size() < 4 || flags.size() < 4 || !flags[0] || !flags[1] || values[1] > values[0]) {
        image.fill(QColor(Qt::lightGray));
        return QPixmap::fromImage(image);
    }
    const QString T0 = texts.value(0), T1 = texts.value(1), T2 = texts.value(2), T3 = texts.value(3);
    const double maximum = values[0], minimum = values[1];
    const bool hasUpper = flags[2], hasLower = flags[3];
    const double upper = values[2], lower = values[3];

    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = Arial(9);
    p.setFont(font);
    const QFontMetrics fm(font);
    const int m = fm.height();
    const int wN = fm.horizontalAdvance(QStringLiteral("18.8"));
    const int wT = fm.horizontalAdvance(QStringLiteral("Test Value"));
    const int n = bins.size();
    int64_t total = 0;
    for (int c : bins)
        total += c;

    const double slot = double(W - wN - wT - 58) / n;
    const int barWidth = int(slot * 3 / 7);
    const int gap = int(slot * 4 / 7);
    const int y0 = H - 5 * m - 35;
    const int P = H - 7 * m - 45;
    const int x0 = wN + 38;

    // Bars with their shares above them.
    for (int i = 0; i < n; ++i) {
        const int c = bins[i];
        if (c <= 0 || total <= 0)
            continue;
        const int height = std::clamp(int(double(c) * P / double(total) / 1.1), 1, std::max(1, P));
        const int x = x0 + i * (barWidth + gap);
        p.fillRect(x, y0 - height, barWidth, height, kOrange);
        const double share = double(c) / double(total) * 100.0;
        const QString label = share < 0.1 ? QStringLiteral("<0.1") : Percent(share);
        p.setPen(kOrange);
        p.drawText(QRect(x + barWidth / 2 - wN / 2, y0 - height - (m + 5), wN, m), Qt::AlignCenter | Qt::TextDontClip, label);
    }

    // Axes and title.
    p.setPen(Qt::white);
    p.drawLine(wN + 20, y0 - P, wN + 20, y0);
    const int axisEnd = wN + (n - 1) * gap + n * barWidth + 50;
    p.drawLine(wN + 20, y0, axisEnd, y0);
    p.setPen(kOrange);
    const QString title = QStringLiteral("Occurance (%), Total %1").arg(double(total), 0, 'g');
    p.drawText(QRect(wN + 25, y0 - P - m - 2, W, m), Qt::AlignLeft | Qt::AlignTop, title);

    // Y scale.
    for (int pc = 10; pc <= 100; pc += 10) {
        const int y = y0 - pc * P / 110;
        p.setPen(kOrange);
        p.drawLine(wN + 20, y, wN + 23, y);
        p.drawText(QRect(0, y - m / 2, wN + 17, m), Qt::AlignRight | Qt::AlignVCenter, QString::number(pc));
    }

    // X labels.
    p.setPen(Qt::white);
    p.drawText(QRect(axisEnd - wT, y0 - m - 2, wT, m), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Test Value"));
    for (int i = 0; i + 1 < n; ++i) {
        const int x = x0 + i * (barWidth + gap) + barWidth + gap / 2;
        p.drawLine(x, y0 - 3, x, y0);
    }
    const int leftMark = x0 - gap / 2;
    const int rightMark = int(leftMark + 10 * slot);
    const int lowerW = fm.horizontalAdvance(T3), upperW = fm.horizontalAdvance(T2);
    p.drawText(QRect(leftMark - lowerW / 2, y0 + 2, lowerW, m), Qt::AlignCenter, T3);
    p.drawText(QRect(rightMark - upperW / 2, y0 + 2, upperW, m), Qt::AlignCenter, T2);

    // Limit strip.
    double left = hasLower ? lower : minimum;
    double right = hasUpper ? upper : maximum;
    if (!hasUpper && right < left)
        right = 2 * left;
    if (!hasLower && left > right)
        left = 0;
    const double wS = 1.5 * wT;
    const double xL = wS + 15, xR = W - wS - 15;
    auto xOf = [&](double v) { return right == left ? (xL + xR) / 2 : xL + (v - left) / (right - left) * (xR - xL); };
    const double clampLo = wS / 2 + 15, clampHi = W - wS / 2 - 15;
    double bar0 = std::clamp(xOf(minimum), clampLo, clampHi);
    double bar1 = std::clamp(xOf(maximum), clampLo, clampHi);
    if (bar1 - bar0 < 3) {
        const double mid = (bar0 + bar1) / 2;
        bar0 = mid - 1.5;
        bar1 = mid + 1.5;
    }
    const int stripY = y0 + m + 12;
    p.fillRect(QRectF(bar0, stripY, bar1 - bar0, m), kOrange);
    p.setPen(kOrange);
    p.drawLine(QPointF(bar0, stripY - 2), QPointF(bar0, stripY + m + 2));
    p.drawLine(QPointF(bar1, stripY - 2), QPointF(bar1, stripY + m + 2));

    const bool lowerPct = hasLower && left != 0;
    const bool upperPct = hasUpper && right != 0;
    // Shares of the limit's size: a minimum above its limit is a positive margin and a maximum
    // below its limit a negative one whatever the limits' signs (a -500 mV limit is no reason for
    // a minimum of 109 mV to read as below it).
    const double lowerShare = lowerPct ? (minimum - left) / std::fabs(left) * 100.0 : 0.0;
    const double upperShare = upperPct ? (maximum - right) / std::fabs(right) * 100.0 : 0.0;
    const QString minText = T1 + (lowerPct ? QString::asprintf(" (%.1lf%%)", lowerShare) : QString());
    const QString maxText = T0 + (upperPct ? QString::asprintf(" (%.1lf%%)", upperShare) : QString());
    const int minW = fm.horizontalAdvance(minText), maxW = fm.horizontalAdvance(maxText);
    double minX = 0, maxX = 0;
    PlaceEvHistogramStripTexts(bar0, bar1, minW, maxW, W, &minX, &maxX);
    const int textY = stripY + m + 4;
    p.drawText(QRectF(minX, textY, minW, m), Qt::AlignLeft | Qt::AlignVCenter, minText);
    p.drawText(QRectF(maxX, textY, maxW, m), Qt::AlignLeft | Qt::AlignVCenter, maxText);
    p.drawText(QRect(5, stripY, int(wS), m), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Test Value"));

    const int limitY = textY + m + 6;
    p.setPen(Qt::white);
    p.drawText(QRect(5, limitY, int(wS), m), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Limit"));
    p.drawLine(QPointF(xL, limitY + m / 2), QPointF(xR, limitY + m / 2));
    if (lowerPct)
        p.drawText(QRectF(xL - lowerW / 2.0, limitY + m, lowerW, m), Qt::AlignCenter, T3);
    if (upperPct)
        p.drawText(QRectF(xR - upperW / 2.0, limitY + m, upperW, m), Qt::AlignCenter, T2);
    p.setPen(Qt::red);
    if (lowerPct)
        p.drawLine(QPointF(xL, stripY - 4), QPointF(xL, limitY + m));
    if (upperPct)
        p.drawLine(QPointF(xR, stripY - 4), QPointF(xR, limitY + m));
    p.end();

    if (out) {
        out->bins = bins;
        out->maxValue = maximum;
        out->minValue = minimum;
        out->maxMarginText = upperPct ? QString::asprintf("%.1lf%%", upperShare) : QStringLiteral("---");
        out->minMarginText = lowerPct ? QString::asprintf("%.1lf%%", lowerShare) : QStringLiteral("---");
    }
    return QPixmap::fromImage(image);
}
