/*
 * Paints a fixed-size picture of a lit digit with its point and the letters of its segments. One
 * table in paintEvent gives each segment's end points and the place of its letter; a first pass
 * draws the hexagons and a second the letters, once pen and font have been changed.
 */
#include "plugins/dec_7segment/SegmentPicture.h"

#include <QPainter>
#include <QPolygonF>

namespace {

// A segment as a hexagon along the line from a to b, `w` thick.
QPolygonF segment(QPointF a, QPointF b, double w)
{
    // Half the thickness is also the length of each pointed end: segment A, from x 36 to 92 and 10
    // thick, has its full height from x 41 to 87.
    const double h = w / 2;
    // The ends must be given left to right, or top to bottom in the upright case below; a slanted
    // line has no branch of its own.
    if (a.y() == b.y())
        return QPolygonF({QPointF(a.x(), a.y()), QPointF(a.x() + h, a.y() - h), QPointF(b.x() - h, b.y() - h),
                          QPointF(b.x(), b.y()), QPointF(b.x() - h, b.y() + h), QPointF(a.x() + h, a.y() + h)});
    return QPolygonF({QPointF(a.x(), a.y()), QPointF(a.x() + h, a.y() + h), QPointF(b.x() + h, b.y() - h),
                      QPointF(b.x(), b.y()), QPointF(b.x() - h, b.y() - h), QPointF(a.x() - h, a.y() + h)});
}

} // namespace

SegmentPicture::SegmentPicture(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kWidth, kHeight);
}

void SegmentPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80)));
    // A one-pixel outline falls just outside the rectangle's right and bottom edges, so the
    // rectangle is made one pixel smaller to stay visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    // The digit's corners: left, right, top, middle, bottom.
    const double l = 34, r = 94, t = 22, m = 78, b = 134, w = 10;
    struct Seg {
        QPointF a, b;
        const char *name;
        QPointF label; // where its letter stands
    };
    // Ends stop 2 short of the corners, which leaves a gap between neighbouring segments.
    const Seg segs[] = {
        {{l + 2, t}, {r - 2, t}, "A", {(l + r) / 2, t - 10}},
        {{r, t + 2}, {r, m - 2}, "B", {r + 14, (t + m) / 2}},
        {{r, m + 2}, {r, b - 2}, "C", {r + 14, (m + b) / 2}},
        {{l + 2, b}, {r - 2, b}, "D", {(l + r) / 2, b + 14}},
        {{l, m + 2}, {l, b - 2}, "E", {l - 14, (m + b) / 2}},
        {{l, t + 2}, {l, m - 2}, "F", {l - 14, (t + m) / 2}},
        {{l + 2, m}, {r - 2, m}, "G", {(l + r) / 2, m - 14}},
    };
    const QColor lit(0xD0, 0x20, 0x20);
    p.setPen(QPen(lit.darker(140), 1));
    p.setBrush(lit);
    for (const Seg &s : segs)
        p.drawPolygon(segment(s.a, s.b, w));
    const QPointF dp(r + 16, b);
    p.drawEllipse(dp, w / 2 + 1, w / 2 + 1);

    QFont font = p.font();
    font.setFamily("Arial");
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    auto letter = [&](QPointF at, const QString &text) {
        const QRectF box(at.x() - 12, at.y() - 8, 24, 16);
        p.drawText(box, Qt::AlignCenter, text);
    };
    for (const Seg &s : segs)
        letter(s.label, QString::fromLatin1(s.name));
    // The box is centred on y 150 and 16 high, so it ends at 158, exactly the widget's height.
    letter(QPointF(dp.x() + 2, dp.y() + 16), QStringLiteral("DP"));
}
