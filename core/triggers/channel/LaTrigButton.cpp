/*
 * Paints the condition button and supplies the condition names and menu icons, all keyed by the
 * same code. The button and the icons cut their tiles from one glyph sheet, loaded on first use
 * and kept for the life of the program.
 */
#include "core/triggers/channel/LaTrigButton.h"
#include "common/pictures/Pictures.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QtGlobal>

const QImage &ChannelTrigGlyphs()
{
    static const QImage sheet = [] {
        // Must precede the QImage, which can open the path only once the resource is registered.
        InitPictures();
        return QImage(QStringLiteral(":/image/res/Trig.bmp")).convertToFormat(QImage::Format_RGB32);
    }();
    return sheet;
}

const char *ChannelConditionText(int code)
{
    // The macro just marks the texts for translation; they are returned in English.
    static const char *const texts[6] = {
        QT_TRANSLATE_NOOP("LaChannelTrigger", "Low"),     QT_TRANSLATE_NOOP("LaChannelTrigger", "High"),
        QT_TRANSLATE_NOOP("LaChannelTrigger", "Any"),     QT_TRANSLATE_NOOP("LaChannelTrigger", "Rising"),
        QT_TRANSLATE_NOOP("LaChannelTrigger", "Falling"), QT_TRANSLATE_NOOP("LaChannelTrigger", "Either")};
    return code >= 0 && code < 6 ? texts[code] : "";
}

QPixmap ChannelConditionIcon(int code)
{
    const QImage tile = ChannelTrigGlyphs().copy(12 * code, 32, 12, 16);
    QPixmap pixmap = QPixmap::fromImage(tile);
    // The heuristic mask works inwards from the tile's edges to make its background transparent.
    pixmap.setMask(QBitmap::fromImage(tile.createHeuristicMask()));
    return pixmap;
}

void LaTrigButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    const int left = r.left(), right = r.right(), top = r.top(), bottom = r.bottom();

    QFont f(font().family());
    // A font sized in pixels reports a point size of -1, so the floor of 1 keeps the size valid.
    f.setPointSize(std::max(1, font().pointSize() - 1));
    f.setWeight(2);
    p.setFont(f);
    // The text takes about two thirds of the width: at 60 pixels, right is 59 and textEnd is (118
    // + 2) / 3 = 40.
    const int textEnd = (2 * (right - left) + 2) / 3;
    p.drawText(QRect(QPoint(left + 2, top), QPoint(textEnd, bottom)), Qt::AlignCenter, text());

    p.setPen(Qt::gray);
    p.drawLine(textEnd + 1, top + 2, textEnd + 1, bottom - 4);

    const bool pressed = isDown();
    // Light top and left edges look raised; swapping the colours when pressed makes the button
    // look sunken.
    const QColor lit = pressed ? QColor(Qt::gray) : QColor(Qt::white);
    const QColor shade = pressed ? QColor(Qt::white) : QColor(Qt::gray);
    p.setPen(lit);
    p.drawLine(left, top, right, top);
    p.drawLine(left, top, left, bottom);
    p.setPen(shade);
    p.drawLine(left, bottom, right, bottom);
    p.drawLine(right, top, right, bottom);

    // Colour XOR, mask AND, colour XOR: the glyph's pixels take its colour and the rest of the
    // tile leaves the button's face as it was.
    const int tileX = isEnabled() ? 12 * m_nCondition : 72;
    const QPoint at((right + textEnd + 1) / 2 - 5, (top + bottom) / 2 - 8);
    const QImage &sheet = ChannelTrigGlyphs();
    const QImage colour = sheet.copy(tileX, 0, 12, 16), mask = sheet.copy(tileX, 16, 12, 16);
    // A black mask pixel clears the face and leaves the colour; a white one keeps it, and the
    // second XOR cancels the first.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.drawImage(at, colour);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(at, mask);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.drawImage(at, colour);
}
