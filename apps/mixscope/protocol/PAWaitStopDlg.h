#pragma once
// The small modal dialog that keeps the user informed while a main-window job runs (saving,
// opening, switching a window, save as, the reconnection after a resume, saving analog data) or
// while a protocol-analyser window's capture stops. While the dialog's event loop runs, a worker
// on a second thread runs the job and then waits until the main window says it is over, or
// watches the stopping capture and feeds the progress bar until the capture has ended. Without its event loop the dialog is also the main
// window's progress window while it prepares a new analyser window.

#include <QDialog>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>
#include <cstdint>

class QThread;

class AnalyserWindowDoor;
class JxBusyWidget;
class PaCaptureStopDoor;
class PaReportSaveDoor;
class cPASaveCSVDat;
class QLabel;
class QMdiSubWindow;
class QProgressBar;
class QPushButton;
class QTimer;
class VirtualSubWindow;
class WaitStopHost;
struct SAVE_AS_OPTION;

class PAWaitStopDlg : public QDialog
{
    Q_OBJECT
public:
    enum TaskKind {
        FileSave = 0,
        FileOpen = 1,
        WindowProcess = 2,
        SaveAs = 3,
        ReportSave = 4,
        Resume = 6,
        AnalogSave = 7,
    };
    static constexpr int kAnalogRecordBytes = 305;
    static constexpr int kProgressTimerMs = 100;

    // For the main window's jobs: the cancel button is hidden until a job that may be cancelled.
    explicit PAWaitStopDlg(QWidget *parent = nullptr);
    // For a protocol-analyser window's capture stop (kind 2, the cancel button shown).
    PAWaitStopDlg(PaCaptureStopDoor *window, QWidget *parent);
    ~PAWaitStopDlg() override;

    // One set-up per kind. window goes to the host's job as it is; door is the same window's,
    // where a cancel of a job that may be cancelled goes.
    void SetFileProcess(WaitStopHost *host, VirtualSubWindow *window, const QString &fileName, QMdiSubWindow *mdi);
    void SetFileOpen(WaitStopHost *host, const QString &fileName, int value);
    void SetWindowProcess(WaitStopHost *host, QMdiSubWindow *mdi);
    // cancellable: the option's first number is not 0.
    void SetSaveAs(WaitStopHost *host, VirtualSubWindow *window, AnalyserWindowDoor *door, QMdiSubWindow *mdi,
                   SAVE_AS_OPTION *option, bool cancellable);
    // A copy of the record is kept for the job.
    void SetReportSave(WaitStopHost *host, PaReportSaveDoor *window, const cPASaveCSVDat &record);
    void SetResume(WaitStopHost *host);
    void SetAnalogSave(WaitStopHost *host, VirtualSubWindow *window, AnalyserWindowDoor *door, QMdiSubWindow *mdi,
                       const uint8_t *record);

    // The progress window while a new analyser window is prepared (no event loop): 0 logic
    // analyser, 1 protocol analyser, 2 conversion; the bar runs 0 to 10.
    void SetPrepareStep(WaitStopHost *host, int index);
    void SetProgressValue(int value);
    void SetTitleText(const QString &text);
    void SetTitle(const QString &text);

    int taskKind() const { return m_iKind; }
    bool isCancelled() const { return m_fCancelled; }
    bool isBusy() const { return m_fBusy; }
    // After a save as that was cancelled: whether the user keeps the unfinished file.
    bool keepUnfinished() const { return m_fKeepUnfinished; }
    // After the resume job: the reconnection's result.
    bool resumeResult() const { return m_fResumeResult; }

    // Run on the worker thread: the job of the kind, then the wait for the main window's end.
    void runTask();
    // Run on the worker thread for a capture stop: the watch until the capture has ended.
    void watchCaptureStop();
    bool isCaptureStop() const { return m_pStopWindow != nullptr; }
    static constexpr int kWatchMs = 300;

public slots:
    int exec() override;
    void PADataProcess(int iProgress);
    void PADataProcessMsg(QString StrMsg);
    void OnForceStop();
    void OnEnableCancel(bool fEnCancel);
    void OnMainWndStartFileProc(bool fLoad, QString strFileName);
    void OnFileNameChange(bool fLoad, QString strFileName);
    void OnSetMsg2(QString strMsg);
    void OnProgressUpdateTimer();
    // The waveform area's decode progress: flag 6 ends it.
    void DecodeProcess(double dbProgress, int iCaptureFlag);

signals:
    void sig_EnableCancel(bool fEnCancel);
    void sig_UpdatePADataProgress(int iProgress);
    void sig_UpdatePADataProgressMsg(QString strMsg);

private slots:
    void on_m_bnCancel_clicked();

private:
    void buildForm();
    // Waits for the worker, serving this thread's events meanwhile.
    void FinishWorker(const QPointer<QThread> &thread);
    void setKind(int kind, WaitStopHost *host, const QString &message);
    void startProgressTimer();
    QString fileLabel(bool fLoad, const QString &name) const;

    QLabel *m_strMsg = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_strMsg2 = nullptr;
    QPushButton *m_bnCancel = nullptr;
    QTimer *m_pProgressTimer = nullptr;
    JxBusyWidget *m_pBusy = nullptr;

    int m_iKind = FileSave;
    WaitStopHost *m_pHost = nullptr;
    VirtualSubWindow *m_pWindow = nullptr;
    AnalyserWindowDoor *m_pWindowDoor = nullptr;
    QMdiSubWindow *m_pMdi = nullptr;
    QString m_strFileName;
    int m_iValue = 0;
    SAVE_AS_OPTION *m_pSaveAs = nullptr;
    PaReportSaveDoor *m_pReportWindow = nullptr;
    std::unique_ptr<cPASaveCSVDat> m_pReportSave;
    uint8_t m_analogRecord[kAnalogRecordBytes] = {};
    QString m_strTitle;
    PaCaptureStopDoor *m_pStopWindow = nullptr;
    std::atomic<bool> m_fWaveDecodeDone{false};   // finished, or not needed

    std::atomic<bool> m_fCancelled{false};
    std::atomic<bool> m_fBusy{false};
    bool m_fKeepUnfinished = false;
    std::atomic<bool> m_fResumeResult{false};
};

// The worker object of the dialog's second thread.
class PAWaitStopThread : public QObject
{
    Q_OBJECT
public:
    explicit PAWaitStopThread(PAWaitStopDlg *dialog) : m_pDialog(dialog) {}

public slots:
    void process();
    void processBusy();

signals:
    void finished();

private:
    PAWaitStopDlg *m_pDialog;
};
