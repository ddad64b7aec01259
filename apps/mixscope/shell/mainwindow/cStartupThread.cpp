#include "apps/mixscope/shell/mainwindow/cStartupThread.h"

#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"
#include "apps/mixscope/shell/mainwindow/cDeviceManager.h"
#include "core/seams/ProgramClock.h"

#include <QThread>

cStartupThread::cStartupThread(VKRMainWindow *mainWindow) : m_pMainWindow(mainWindow) {}

void cStartupThread::process()
{
    emit started();
    programClock().sleepMs(kStartupWaitMs);

    cDeviceManager *devices = m_pMainWindow->deviceManager();
    int first = -1;
    for (int i = 0; i < cDeviceManager::kMaxSelected && first < 0; ++i)
        if (devices->iaSelected[i] != 0)
            first = i;
    if (first < 0) {
        devices->iDevCount = 1;
        devices->iFirstSel = 0;
        devices->fDemo = true;
        emit sig_ShowStartupText(tr("Demo mode"));
    } else {
        devices->iFirstSel = first;
        devices->fDemo = false;
        const int count = std::min<int>(devices->iDevCount, cDeviceManager::kMaxRecords);
        for (int i = 0; i < count; ++i) {
            const PA_DEV_MODEL_INFO &info = devices->devInfo[i];
            const QString model = QString::fromLatin1(info.modelName, static_cast<int>(strnlen(info.modelName, sizeof info.modelName)));
            emit sig_ShowStartupText(
                tr("Device#%1 %2-%3").arg(i + 1).arg(model, cDeviceManager::serialOf(info)));
        }
    }

    emit sig_OnStartupBuild();
    while (!m_pMainWindow->isStartupDone())
        programClock().sleepMs(kPollMs);
    emit finished();
    if (QThread::currentThread() != m_pMainWindow->thread())
        QThread::currentThread()->quit();
}
