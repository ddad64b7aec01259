#include "plugins/framework/dialog/GroupDecorations.h"

#include "plugins/framework/dialog/DialogButtonRow.h"

#include <QWidget>

void PaintGroupDecorations(QPainter &painter, const QWidget &dialog, const std::vector<const QWidget *> &titles,
                           const QWidget *button)
{
    for (const QWidget *title : titles) {
        if (!title || !title->isVisible())
            continue;
        // The title's place in the dialog, wherever its layout put it.
        const QRect r(title->mapTo(&dialog, QPoint(0, 0)), title->size());
        const int textRight = r.left() + title->fontMetrics().horizontalAdvance(title->property("text").toString());
        DrawEtchedRule(painter, dialog, std::min(r.right(), textRight) + 5, r.center().y());
    }
    if (button && button->isVisible())
        DrawEtchedRule(painter, dialog, 5, button->mapTo(&dialog, QPoint(0, 0)).y() - 10);
}
