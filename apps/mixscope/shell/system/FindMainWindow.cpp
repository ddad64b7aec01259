/*
 * Climbs from the widget itself through its parents; null if none bears the name.
 */
#include "apps/mixscope/shell/system/FindMainWindow.h"

#include <QWidget>

QWidget *FindMainWindow(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->accessibleName() == QLatin1String("VKRMainWindow"))
            return w;
    }
    return nullptr;
}
