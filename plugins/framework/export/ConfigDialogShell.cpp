#include "plugins/framework/export/ConfigDialogShell.h"

#include <QApplication>

bool DialogHostRunning()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}
