#pragma once
// The start-up worker: waits while the start-up dialog shows, reports the devices found (or demo
// mode), asks the main window for its start-up build and waits until that has finished.

#include <QObject>
#include <QString>

class VKRMainWindow;

class cStartupThread : public QObject
{
    Q_OBJECT

public:
    static constexpr int kStartupWaitMs = 3000;
    static constexpr int kPollMs = 10;

    explicit cStartupThread(VKRMainWindow *mainWindow);

signals:
    void finished();
    void started();
    void sig_OnStartupBuild();
    void sig_ShowStartupText(QString text);

public slots:
    void process();

private:
    VKRMainWindow *m_pMainWindow;
};
