#include "apps/mixscope/files/logger/LaLogCvtThread.h"

#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"
#include "common/text/PathText.h"

LaLogCvtThread::LaLogCvtThread(const QString &logPath, const QString &outputFolder, const QList<int> *parts,
                               int loadIndex, VKRMainWindow *mainWindow)
    : m_logPath(PathFolder(logPath)), m_outputFolder(outputFolder), m_parts(parts), m_loadIndex(loadIndex),
      m_mainWindow(mainWindow)
{
}

void LaLogCvtThread::run()
{
    bool complete = true;
    QString loadName;
    if (m_mainWindow)
        loadName = m_mainWindow->convertLoggerFile(m_logPath, m_outputFolder, m_parts, m_loadIndex, &m_convertedCount,
                                                   &m_progress, &m_stopRequested, &complete);
    emit sig_ThreadFinish(loadName, m_convertedCount.load(), m_stopRequested.load(), complete);
}

void LaLogCvtThread::release(LaLogCvtThread *&worker)
{
    if (!worker)
        return;
    worker->wait();   // run() has only its return left
    worker->deleteLater();
    worker = nullptr;
}

void LaLogCvtThread::stopAndDelete(LaLogCvtThread *&worker)
{
    if (!worker)
        return;
    worker->onForceStop();
    worker->wait();
    delete worker;
    worker = nullptr;
}
