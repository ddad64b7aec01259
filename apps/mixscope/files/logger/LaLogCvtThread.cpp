/*
 * Runs one conversion on its own thread: run() stays inside the host's convertLoggerFile, which
 * gets pointers to the worker's atomics for count, progress and stop, and then signals the
 * outcome. The two static helpers end a worker's life and null the owner's pointer, so that a null
 * pointer means no run.
 */
#include "apps/mixscope/files/logger/LaLogCvtThread.h"

#include "apps/mixscope/files/logger/LoggerConversionHost.h"
#include "common/text/PathText.h"

LaLogCvtThread::LaLogCvtThread(const QString &logPath, const QString &outputFolder, const QList<int> *parts,
                               int loadIndex, LoggerConversionHost *host)
    : m_logPath(PathFolder(logPath)), m_outputFolder(outputFolder), m_parts(parts), m_loadIndex(loadIndex),
      m_host(host)
{
}

void LaLogCvtThread::run()
{
    bool complete = true;
    QString loadName;
    // Without a host the finish signal still goes out, with an empty name and no files.
    if (m_host)
        loadName = m_host->convertLoggerFile(m_logPath, m_outputFolder, m_parts, m_loadIndex, &m_convertedCount,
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
