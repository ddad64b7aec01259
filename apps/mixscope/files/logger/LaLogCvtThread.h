#pragma once
// The worker that converts chosen parts of a logger file into project files through the main
// window's conversion (its hidden logic-analyser window), one project file per part.

#include <QList>
#include <QString>
#include <QThread>

#include <atomic>

class LoggerConversionHost;

class LaLogCvtThread : public QThread
{
    Q_OBJECT
public:
    // parts (not owned, may be null for every part) must not change while the worker runs.
    LaLogCvtThread(const QString &logPath, const QString &outputFolder, const QList<int> *parts, int loadIndex,
                   LoggerConversionHost *host);

    // Read by the dialogs' timers while the worker runs.
    int convertedCount() const { return m_convertedCount.load(); }
    int progress() const { return m_progress.load(); }
    int partCount() const { return m_parts ? m_parts->size() : 0; }
    bool stopRequested() const { return m_stopRequested.load(); }

    // After its finish signal: waits out the return of run() and releases the worker later.
    static void release(LaLogCvtThread *&worker);
    // When the owner goes first: stops the worker, waits for it and deletes it.
    static void stopAndDelete(LaLogCvtThread *&worker);

signals:
    void sig_ThreadFinish(QString strLoadFileName, int iFileCnt, bool fForceStop, bool fCvtOK);

public slots:
    void onForceStop() { m_stopRequested = true; }

protected:
    void run() override;

private:
    QString m_logPath;
    QString m_outputFolder;
    const QList<int> *m_parts;
    int m_loadIndex;
    LoggerConversionHost *m_host;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<int> m_convertedCount{0};   // project files written so far
    std::atomic<int> m_progress{0};         // 0-10000 within the current part
};
