// The main window's part in the protocol-analyser windows' operating modes: the mode dialog of
// the current window, and the memory figures the mode settings plan with.
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"

#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/shell/mainwindow/cMemManager.h"

void VKRMainWindow::on_actionProtocol_Configuration_triggered()
{
    if (auto *pa = qobject_cast<PASubWindow *>(viewOf(activeSubWindow())))
        pa->onMemorySetting();
}

int VKRMainWindow::UsableMemoryKB()
{
    if (!pMemMng)
        return 0;
    pMemMng->updateMemoryStatus();
    return pMemMng->iUsableKB;
}

void VKRMainWindow::SetMemoryLimitPercent(int percent)
{
    if (pMemMng)
        pMemMng->setMemoryPercent(percent < 0 ? 101u : unsigned(percent));
}
