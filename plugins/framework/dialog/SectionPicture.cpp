/*
 * Draws a small picture for a settings section with plain QPainter calls in the image's own pixel
 * coordinates. SectionPictureImage prepares a transparent image and an antialiasing painter, then
 * hands the painter to the draw function that belongs to the enum value. The draw functions set
 * their own pen and brush before they draw, so none relies on what the painter held before.
 */
#include "plugins/framework/dialog/SectionPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kOutline(64, 64, 64);

void drawParameter(QPainter &p)
{
    // Three slider tracks with their knobs at different places, as on a settings panel.
    const int knobs[3] = {20, 9, 15};
    for (int i = 0; i < 3; ++i) {
        // Tracks lie at y 7, 16 and 25; knobs 8 pixels high then span 3..11, 12..20 and 21..29 and
        // do not touch.
        const int y = 7 + i * 9;
        p.setPen(QPen(QColor(96, 96, 96), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(4, y, 28, y);
        // The blue part runs over the grey track up to the knob, which is drawn last and hides its
        // end.
        p.setPen(QPen(QColor(0, 84, 166), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(4, y, knobs[i], y);
        p.setPen(QPen(kOutline, 1));
        p.setBrush(QColor(235, 235, 235));
        p.drawRoundedRect(QRectF(knobs[i] - 3, y - 4, 6, 8), 1.5, 1.5);
    }
}

void drawChannel(QPainter &p)
{
    // A pulse train on a screen, with a probe tip touching it.
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(20, 36, 28));
    // Half-pixel coordinates put a one-pixel outline on whole pixels, which keeps it sharp under
    // antialiasing.
    p.drawRoundedRect(QRectF(1.5, 9.5, 29, 20), 2, 2);
    QPainterPath wave;
    wave.moveTo(4, 25);
    // Two equal x values in a row make a vertical edge: (8, 25) to (8, 14) is the first rise.
    const int xs[] = {8, 8, 13, 13, 18, 18, 22, 22, 28};
    const int ys[] = {25, 14, 14, 25, 25, 14, 14, 25, 25};
    for (int i = 0; i < 9; ++i)
        wave.lineTo(xs[i], ys[i]);
    // drawPath also fills with the current brush, so it is switched off to leave only the line.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(80, 230, 110), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(wave);
    // The probe: a body above the screen and its tip.
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(230, 180, 30));
    p.drawRect(QRectF(19.5, 0.5, 6, 6));
    p.setPen(QPen(QColor(160, 160, 160), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(22, 7, 22, 13);
}

void drawColor(QPainter &p)
{
    // Four overlapping swatches in the palette's strong colours.
    const QColor colours[4] = {QColor(225, 51, 51), QColor(51, 170, 51), QColor(51, 102, 225), QColor(240, 200, 40)};
    // Swatches 15 wide at 2.5 and 14.5 overlap by 3 pixels, and the later ones lie on top.
    const QRectF places[4] = {QRectF(2.5, 2.5, 15, 15), QRectF(14.5, 2.5, 15, 15), QRectF(2.5, 14.5, 15, 15),
                              QRectF(14.5, 14.5, 15, 15)};
    p.setPen(QPen(kOutline, 1));
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        p.drawRoundedRect(places[i], 2, 2);
    }
}

void drawRange(QPainter &p)
{
    // A time line with a shaded span between two brackets: from here to there.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 120, 215, 90));
    p.drawRect(QRectF(9, 8, 14, 16));
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.drawLine(1, 27, 31, 27);
    for (int x = 1; x <= 31; x += 5)
        p.drawLine(x, 25, x, 29);
    p.setPen(QPen(QColor(0, 84, 166), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    QPolygonF left;
    left << QPointF(11, 5) << QPointF(7, 5) << QPointF(7, 27) << QPointF(11, 27);
    QPolygonF right;
    right << QPointF(21, 5) << QPointF(25, 5) << QPointF(25, 27) << QPointF(21, 27);
    p.drawPolyline(left);
    p.drawPolyline(right);
    // Arrows pointing out to both brackets.
    p.setPen(QPen(kOutline, 1.5));
    p.drawLine(QPointF(11, 16), QPointF(21, 16));
    p.drawLine(QPointF(11, 16), QPointF(14, 13));
    p.drawLine(QPointF(11, 16), QPointF(14, 19));
    p.drawLine(QPointF(21, 16), QPointF(18, 13));
    p.drawLine(QPointF(21, 16), QPointF(18, 19));
}

} // namespace

QImage SectionPictureImage(SectionPicture picture)
{
    if (picture == SectionPicture::None)
        return QImage();
    QImage image(kSectionPictureSize, kSectionPictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case SectionPicture::Parameter: drawParameter(p); break;
    case SectionPicture::Channel: drawChannel(p); break;
    case SectionPicture::Color: drawColor(p); break;
    case SectionPicture::Range: drawRange(p); break;
    // Answered before the painter was opened; listed so that the switch names every enumerator.
    case SectionPicture::None: break;
    }
    return image;
}
