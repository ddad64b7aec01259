#pragma once
// What the busy dialog needs of the main window for the main window's long jobs: the jobs
// themselves (run on the dialog's worker thread), the job's progress value, cancelling an open,
// and the main window's announcements, which it emits through a WaitStopSignals it owns.

#include <QObject>
#include <QString>

#include <cstdint>

class QMdiSubWindow;
class VirtualSubWindow;
struct SAVE_AS_OPTION;

class WaitStopSignals : public QObject
{
    Q_OBJECT
signals:
    // The job is over (the dialog closes).
    void sig_ForceStop();
    // A file is being loaded (true) or saved; its name.
    void sig_OnFileProcStart(bool fLoad, QString strFileName);
    void sig_OnFileNameChange(bool fLoad, QString strFileName);
    // The second message line.
    void sig_OnSetMsg2(QString strMsg);
};

class WaitStopHost
{
public:
    virtual ~WaitStopHost() = default;

    virtual WaitStopSignals *waitStopSignals() = 0;
    // Progress of the running file job, 0 to 10000.
    virtual int fileProgress() const = 0;

    // The jobs, by task kind. Each ends with the main window emitting sig_ForceStop().
    virtual void OnFileProcFinish(VirtualSubWindow *window, const QString &fileName, QMdiSubWindow *mdi) = 0;
    virtual void OnFileProcFinish(const QString &fileName, int value) = 0;
    virtual void OnFileProcFinish(QMdiSubWindow *mdi) = 0;
    virtual void OnFileProcFinishSaveAs(VirtualSubWindow *window, QMdiSubWindow *mdi, SAVE_AS_OPTION *option) = 0;
    // Reconnection after a system resume; true when it succeeded.
    virtual bool ReconnectAfterResume() = 0;
    // The logic-analyser window's analog export of a 305-byte analog-save record.
    virtual void SaveAnalogData(VirtualSubWindow *window, QMdiSubWindow *mdi, const uint8_t *record) = 0;

    // The user cancelled an open.
    virtual void CancelFileOpen() = 0;
};
