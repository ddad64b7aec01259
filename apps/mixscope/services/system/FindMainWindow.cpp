#include "apps/mixscope/services/system/FindMainWindow.h"
#include "apps/mixscope/services/system/MainWindowInfo.h"

#include <QWidget>

QWidget *FindMainWindow(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->accessibleName() == QLatin1String("VKRMainWindow"))
            return w;
    }
    return nullptr;
}

MainWindowInfo *FindMainWindowInfo(QWidget *widget)
{
    return dynamic_cast<MainWindowInfo *>(FindMainWindow(widget));
}
