// The main window's commands for the current protocol-analyser window.
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"

#include "apps/mixscope/protocol/window/PASubWindow.h"

#include <QMdiSubWindow>

void VKRMainWindow::on_actionProtocol_triggered()
{
    QMdiSubWindow *frame = activeSubWindow();
    if (auto *window = frame ? qobject_cast<PASubWindow *>(frame->widget()) : nullptr)
        window->onProtocolSetting();
}
