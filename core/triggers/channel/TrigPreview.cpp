#include "core/triggers/channel/TrigPreview.h"

#include "core/format/TimeFormat.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

QString PreviewValueText(int64_t value, int labelWidth, bool withSuffix)
{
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
    const int len = (o - QFontMetrics(p.font()).horizontalAdvance(text) - m) / 2 - 30;
    p.drawLine(m, mid, m + len, mid);
    p.drawLine(m, mid, m + 5, mid - 5);
    p.drawLine(m, mid, m + 5, mid + 5);
    p.drawLine(o, mid, o - len, mid);
    p.drawLine(o, mid, o - 5, mid - 5);
    p.drawLine(o, mid, o - 5, mid + 5);
    QPen dashed = p.pen();
    dashed.setStyle(Qt::DashLine);
    p.save();
    p.setPen(dashed);
    p.drawLine(o, top, o, bottom);
    p.restore();
    p.drawText(QRect(QPoint(m, top), QPoint(o, bottom)), Qt::AlignCenter, text);
}

} // namespace

QPixmap DrawTimeoutPreview(QSize size, int labelWidth, int64_t value, bool anyValue, int64_t timeNs)
{
    const int W = std::max(1, size.width()), H = std::max(1, size.height());
    QPixmap pixmap(W, H);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::yellow, 1));
    p.setFont(QFont(QStringLiteral("Arial"), 9));

    const int m = int(0.1 * W), o = int(0.9 * W), low = int(0.5 * H), high = int(0.1 * H);
    const int top = int(0.5 * H) + 5, bottom = int(0.5 * H + 0.3 * H) + 5;
    const int end = W - 4;
    const QString valueText = anyValue ? QCoreApplication::translate("LaTrigTimeout", "Any")
                                       : PreviewValueText(value, labelWidth, labelWidth > 1);
    const QString timeText = QStringLiteral("Time > ") + FormatTimeValue(double(timeNs) * 1000.0, 3, false);

    if (labelWidth <= 1 && !anyValue) {
        const int level = value ? high : low, other = value ? low : high;
        p.drawLine(5, other, m, other);
        p.drawLine(m, other, m, level);
        p.drawLine(m, level, end, level);
    } else {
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
