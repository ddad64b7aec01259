/*
 * Builds an Arial font; a size of zero or less leaves Qt's default.
 */
#include "apps/mixscope/widgets/panels/PanelPictures.h"

QFont ArialFont(int points)
{
    QFont font(QStringLiteral("Arial"));
    if (points > 0)
        font.setPointSize(points);
    return font;
}
