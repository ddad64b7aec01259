/*
 * Supplies the fixed palette of line colours and paints the small icon that shows a line in a
 * given colour.
 */
#include "apps/mixscope/widgets/charts/GraphLineSetting.h"

#include <QPainter>
#include <QPixmap>

const std::array<QColor, kGraphColorCount> &GraphColorTable()
{
    static const std::array<QColor, kGraphColorCount> table = {
        QColor(155, 155, 155), QColor(237, 28, 36),   QColor(255, 127, 39),  QColor(255, 242, 0),
        QColor(24, 234, 2),    QColor(0, 162, 232),   QColor(255, 60, 151),  QColor(163, 73, 164),
        QColor(255, 174, 201), QColor(255, 201, 14),  QColor(239, 228, 176), QColor(181, 230, 29),
        QColor(153, 217, 234), QColor(112, 146, 190), QColor(200, 191, 231), QColor(0, 0, 0),
    };
    return table;
}

QIcon MakeLineIcon(const QColor &color)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // The square cap adds half the pen width, one pixel, at both ends.
    painter.drawLine(2, 10, 18, 10);
    // The painter must let go of the pixmap before the icon takes it.
    painter.end();
    return QIcon(pixmap);
}
