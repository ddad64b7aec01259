/*
 * Checks for a widgets application: no instance, or a plain QCoreApplication, gives false.
 */
#include "plugins/framework/shell/ConfigDialogShell.h"

#include <QApplication>

bool DialogHostRunning()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}
