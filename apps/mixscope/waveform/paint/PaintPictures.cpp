/*
 * Paints the view's small pictures with QPainter on first use and hands out references to them.
 * CursorTagImage returns one tall strip of flags from MakeTags, while TriggerIcon picks one of six
 * images from MakeIcon. The images are function-local statics, so each is painted once and its
 * reference stays valid until the program shuts down.
 */
#include "apps/mixscope/waveform/paint/PaintPictures.h"

#include "apps/mixscope/widgets/WaveformPalette.h"

#include <QPainter>
#include <QPolygon>

namespace jx::waveform {

namespace {

// A pennant: a staff on the left, the flag over the upper rows, pointing right.
QPolygon FlagShape()
{
    return QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(10, 9), QPoint(5, 17), QPoint(0, 9)});
}

QImage MakeTags()
{
    // The flags must end above the mask row: 288 rows at 18 per flag leave room for 16 colours.
    QImage image(kCursorFlagWidth, kCursorMaskRow + kCursorFlagHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    // The extra pass, with i equal to the colour count, draws the white mask shape.
    for (int i = 0; i <= kLabelColourCount; ++i) {
        const int row = i < kLabelColourCount ? i * kCursorFlagHeight : kCursorMaskRow;
        p.setBrush(i < kLabelColourCount ? PaletteColour(i) : QColor(Qt::white));
        p.drawPolygon(FlagShape().translated(0, row));
    }
    return image;
}

QImage MakeIcon(int code)
{
    QImage image(12, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QPen(Qt::white, 1));
    const int hi = 3, lo = 12;
    switch (code) {
    case 0:
        p.drawLine(1, lo, 10, lo);
        break;
    case 1:
        p.drawLine(1, hi, 10, hi);
        break;
    case 2:
        p.drawLine(2, hi, 9, lo);
        p.drawLine(9, hi, 2, lo);
        break;
    case 3:
        p.drawPolyline(QPolygon({QPoint(1, lo), QPoint(5, lo), QPoint(5, hi), QPoint(10, hi)}));
        p.drawLine(3, 8, 5, 6);
        p.drawLine(7, 8, 5, 6);
        break;
    case 4:
        p.drawPolyline(QPolygon({QPoint(1, hi), QPoint(5, hi), QPoint(5, lo), QPoint(10, lo)}));
        p.drawLine(3, 7, 5, 9);
        p.drawLine(7, 7, 5, 9);
        break;
    default:
        p.drawPolyline(QPolygon({QPoint(0, lo), QPoint(3, lo), QPoint(3, hi), QPoint(8, hi), QPoint(8, lo),
                                 QPoint(11, lo)}));
        break;
    }
    return image;
}

} // namespace

const QImage &CursorTagImage()
{
    static const QImage image = MakeTags();
    return image;
}

const QImage &TriggerIcon(int code)
{
    static const QImage icons[6] = {MakeIcon(0), MakeIcon(1), MakeIcon(2), MakeIcon(3), MakeIcon(4), MakeIcon(5)};
    // Out-of-range codes still give an icon: -1 shows the cross of code 2, and 9 shows code 5.
    return icons[code < 0 ? 2 : (code > 5 ? 5 : code)];
}

} // namespace jx::waveform
