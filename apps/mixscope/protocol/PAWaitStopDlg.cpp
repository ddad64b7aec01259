/*
 * Keeps a modal dialog responsive while a slow job runs on a second thread. A caller chooses the
 * job through a Set method, or through the constructor that takes a capture window, and then calls
 * exec, which starts a worker, runs the dialog's loop and waits for the thread to end. The worker
 * calls back into this same object: its widgets are updated through queued signals, and atomic
 * flags carry the busy, cancelled and decode-done states between the threads. When the job is over
 * the worker finishes, and its signal closes the dialog.
 */
#include "apps/mixscope/protocol/PAWaitStopDlg.h"

#include "common/pictures/Pictures.h"
#include "apps/mixscope/protocol/PaCaptureStopDoor.h"
#include "apps/mixscope/protocol/PaReportSaveDoor.h"
#include "apps/mixscope/protocol/export/cPASaveCSVDat.h"
#include "apps/mixscope/protocol/WaitStopHost.h"
#include "apps/mixscope/services/system/AnalyserWindowDoor.h"
#include "apps/mixscope/widgets/JxBusyWidget.h"
#include "common/text/PathText.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The host's fileProgress uses the same scale, so its value goes to the bar unconverted.
constexpr int kFileProgressRange = 10000;
constexpr int kShownNameLength = 32;
constexpr int kBusyPollMs = 10;
constexpr int kDecodeEndFlag = 6;

QFont pointFont(int points, bool bold)
{
    QFont f = QApplication::font();
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

} // namespace

PAWaitStopDlg::PAWaitStopDlg(QWidget *parent) : QDialog(parent)
{
    InitPictures();
    buildForm();
    m_bnCancel->hide();
    m_bnCancel->setCursor(Qt::ForbiddenCursor);
}

PAWaitStopDlg::PAWaitStopDlg(PaCaptureStopDoor *window, QWidget *parent) : QDialog(parent)
{
    InitPictures();
    buildForm();
    // A window set here is what sends exec into its capture branch. No host is set, and the kind
    // only makes the cancel handler take its default case.
    m_pStopWindow = window;
    m_iKind = WindowProcess;
}

// Defined here because the header only declares cPASaveCSVDat, and unique_ptr needs the complete
// type to delete it.
PAWaitStopDlg::~PAWaitStopDlg() = default;

void PAWaitStopDlg::buildForm()
{
    setObjectName(QStringLiteral("PAWaitStopDlg"));
    resize(442, 173);
    setFont(pointFont(10, true));
    // A title bar without close, help or system-menu buttons: the job ends the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *v = new QVBoxLayout(this);
    v->addStretch(1);
    m_strMsg = new QLabel(this);
    m_strMsg->setObjectName(QStringLiteral("m_strMsg"));
    m_strMsg->setFont(pointFont(10, false));
    v->addWidget(m_strMsg);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("m_progressBar"));
    m_progressBar->setFont(pointFont(10, false));
    v->addWidget(m_progressBar);
    v->addStretch(1);
    m_strMsg2 = new QLabel(this);
    m_strMsg2->setObjectName(QStringLiteral("m_strMsg2"));
    m_strMsg2->setFont(pointFont(10, false));
    v->addWidget(m_strMsg2);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_bnCancel = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")), QString(), this);
    m_bnCancel->setObjectName(QStringLiteral("m_bnCancel"));
    m_bnCancel->setMinimumWidth(80);
    m_bnCancel->setFont(pointFont(10, false));
    row->addWidget(m_bnCancel);
    row->addStretch(1);
    v->addLayout(row);
    v->addStretch(1);

    setWindowTitle(tr("Processing"));
    m_strMsg->setText(tr("Waiting..."));
    m_bnCancel->setText(tr("Cancel"));
    connect(m_bnCancel, &QPushButton::clicked, this, &PAWaitStopDlg::on_m_bnCancel_clicked);
    // The signal is emitted on the worker thread. The dialog lives on another one, so the
    // automatic connection queues the slot and the button is touched only from the dialog's
    // thread.
    connect(this, &PAWaitStopDlg::sig_EnableCancel, this, &PAWaitStopDlg::OnEnableCancel);
}

void PAWaitStopDlg::setKind(int kind, WaitStopHost *host, const QString &message)
{
    m_iKind = kind;
    m_pHost = host;
    // Null, unlike empty, means that the label keeps its text; SetFileProcess relies on this.
    if (!message.isNull())
        m_strMsg->setText(message);
}

void PAWaitStopDlg::SetFileProcess(WaitStopHost *host, VirtualSubWindow *window, const QString &fileName,
                                   QMdiSubWindow *mdi)
{
    setKind(FileSave, host, QString());
    m_pWindow = window;
    m_strFileName = fileName;
    m_pMdi = mdi;
    m_bnCancel->hide();
}

void PAWaitStopDlg::SetFileOpen(WaitStopHost *host, const QString &fileName, int value)
{
    setKind(FileOpen, host, tr("Waiting..."));
    m_strFileName = fileName;
    m_iValue = value;
    m_bnCancel->show();
}

void PAWaitStopDlg::SetWindowProcess(WaitStopHost *host, QMdiSubWindow *mdi)
{
    setKind(WindowProcess, host, tr("Waiting..."));
    m_pMdi = mdi;
    m_bnCancel->hide();
}

void PAWaitStopDlg::SetSaveAs(WaitStopHost *host, VirtualSubWindow *window, AnalyserWindowDoor *door,
                              QMdiSubWindow *mdi, SAVE_AS_OPTION *option, bool cancellable)
{
    setKind(SaveAs, host, tr("Waiting..."));
    m_pWindow = window;
    m_pWindowDoor = door;
    m_pMdi = mdi;
    // The option is kept as a pointer, not copied, so it has to outlive the job.
    m_pSaveAs = option;
    m_bnCancel->setVisible(cancellable);
}

void PAWaitStopDlg::SetReportSave(WaitStopHost *host, PaReportSaveDoor *window, const cPASaveCSVDat &record)
{
    setKind(ReportSave, host, tr("Waiting..."));
    m_pReportWindow = window;
    m_pReportSave = std::make_unique<cPASaveCSVDat>(record);
    m_bnCancel->show();
    startProgressTimer();
}

void PAWaitStopDlg::SetResume(WaitStopHost *host)
{
    setKind(Resume, host, tr("System Resumed from suspend, reconnecting USB device") + QStringLiteral("..."));
    m_bnCancel->hide();
    startProgressTimer();
}

void PAWaitStopDlg::SetAnalogSave(WaitStopHost *host, VirtualSubWindow *window, AnalyserWindowDoor *door,
                                  QMdiSubWindow *mdi, const uint8_t *record)
{
    setKind(AnalogSave, host, tr("Waiting..."));
    m_pWindow = window;
    m_pWindowDoor = door;
    m_pMdi = mdi;
    // The length is fixed, so a record that is passed must hold at least kAnalogRecordBytes bytes.
    // Null leaves the stored record as it was.
    if (record)
        std::memcpy(m_analogRecord, record, sizeof m_analogRecord);
    m_bnCancel->show();
    startProgressTimer();
}

// The timer is created on first use and reused afterwards; starting it while it runs begins a new
// 100 ms interval. The busy overlay is hidden because it would cover the bar that the timer feeds.
void PAWaitStopDlg::startProgressTimer()
{
    if (m_pBusy)
        m_pBusy->hide();
    if (!m_pProgressTimer) {
        m_pProgressTimer = new QTimer(this);
        connect(m_pProgressTimer, &QTimer::timeout, this, &PAWaitStopDlg::OnProgressUpdateTimer);
    }
    m_pProgressTimer->start(kProgressTimerMs);
}

void PAWaitStopDlg::SetPrepareStep(WaitStopHost *host, int index)
{
    m_pHost = host;
    m_progressBar->hide();
    m_progressBar->show();
    m_progressBar->setRange(0, 10);
    m_progressBar->setValue(0);
    m_progressBar->setFormat(QString());
    // QT_TR_NOOP only marks the texts for the translation tools; the lookup happens in tr below,
    // in the language active at that moment.
    static const char *const kSteps[] = {QT_TR_NOOP("Preparing the Logic Analyzer..."),
                                         QT_TR_NOOP("Preparing the Protocol Analyzer..."),
                                         QT_TR_NOOP("Converting Protocol Analyzer to Logic Analyzer...")};
    // Any other index still resets the bar but leaves the message alone.
    if (index >= 0 && index < 3)
        m_strMsg->setText(tr(kSteps[index]));
}

void PAWaitStopDlg::SetProgressValue(int value)
{
    m_progressBar->setValue(value);
    // The bar is repainted only if events are served, and in this use nobody else serves them.
    QCoreApplication::processEvents();
}

void PAWaitStopDlg::SetTitleText(const QString &text)
{
    setWindowTitle(tr("Processing") + text);
}

void PAWaitStopDlg::SetTitle(const QString &text)
{
    m_strTitle = text;
    setWindowTitle(text);
}

int PAWaitStopDlg::exec()
{
    // Cleared for each run, or an earlier cancel would end the new capture watch at once.
    m_fCancelled = false;
    // The thread deletes itself once finished, which may happen inside exec's own loop: the
    // waits below go through a guard that learns of it.
    QPointer<QThread> thread = new QThread;
    auto *worker = new PAWaitStopThread(this);
    // The worker has no parent because Qt does not move an object that has one. Once moved, its
    // slots run on the second thread when started() arrives.
    worker->moveToThread(thread);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The worker ends its own thread's loop: queued through this thread it would wait for an
    // event loop that the wait below has stopped (the dialog may close before the worker ends).
    connect(worker, &PAWaitStopThread::finished, thread, &QThread::quit, Qt::DirectConnection);
    connect(worker, &PAWaitStopThread::finished, worker, &QObject::deleteLater);
    // This one is queued to the dialog's thread. Closing a QDialog rejects it, so a job that ended
    // well also returns Rejected from exec; callers learn the outcome from isCancelled,
    // keepUnfinished and resumeResult.
    connect(worker, &PAWaitStopThread::finished, this, &QWidget::close);

    if (m_pStopWindow) {
        // There is nothing to watch, and the thread has not been started, so both objects can be
        // deleted directly instead of through finished().
        if (!m_pStopWindow->StopHasWorker()) {
            delete worker;
            delete thread;
            return 0;
        }
        // Without samples there is no waveform to decode and no buffer to drain worth a bar.
        m_fWaveDecodeDone = false;
        if (m_pStopWindow->StopDecodeIdle()) {
            m_progressBar->hide();
            m_fWaveDecodeDone = true;
        } else {
            m_progressBar->setRange(0, 100);
            m_progressBar->setValue(0);
            m_progressBar->show();
        }
        connect(thread, &QThread::started, worker, &PAWaitStopThread::process);
        // The door hands out a plain QObject, so the connection has to name the signal as text,
        // and the match is checked only at run time.
        if (QObject *area = m_pStopWindow->StopWaveformArea())
            connect(area, SIGNAL(sig_UpdateDecodeProgress(double, int)), this, SLOT(DecodeProcess(double, int)));
        connect(this, &PAWaitStopDlg::sig_UpdatePADataProgress, this, &PAWaitStopDlg::PADataProcess);
        connect(this, &PAWaitStopDlg::sig_UpdatePADataProgressMsg, this, &PAWaitStopDlg::PADataProcessMsg);
        m_strMsg2->clear();
        thread->start(QThread::InheritPriority);
        QThread::yieldCurrentThread();
        const int result = QDialog::exec();
        FinishWorker(thread);
        // This must follow FinishWorker: watchCaptureStop may still be waiting for
        // m_fWaveDecodeDone, which DecodeProcess sets through this very connection.
        if (QObject *area = m_pStopWindow->StopWaveformArea())
            disconnect(area, nullptr, this, nullptr);
        return result;
    }

    // The jobs that report their own progress keep the label and bar; the others show the busy
    // overlay until the main window names the file it works on.
    if (m_iKind != Resume && m_iKind != AnalogSave && m_iKind != ReportSave) {
        m_progressBar->hide();
        m_strMsg->hide();
        m_pBusy = new JxBusyWidget(this);
        m_pBusy->show();
    }
    connect(thread, &QThread::started, worker, &PAWaitStopThread::processBusy);
    if (m_pHost) {
        // These connections have to exist before the thread starts. A short job could otherwise
        // announce its end before anyone listens, and runTask would go on waiting for it.
        WaitStopSignals *s = m_pHost->waitStopSignals();
        connect(s, &WaitStopSignals::sig_ForceStop, this, &PAWaitStopDlg::OnForceStop);
        connect(s, &WaitStopSignals::sig_OnFileProcStart, this, &PAWaitStopDlg::OnMainWndStartFileProc);
        connect(s, &WaitStopSignals::sig_OnFileNameChange, this, &PAWaitStopDlg::OnFileNameChange);
        connect(s, &WaitStopSignals::sig_OnSetMsg2, this, &PAWaitStopDlg::OnSetMsg2);
    }
    setCursor(Qt::WaitCursor);

    m_strMsg2->clear();
    thread->start(QThread::InheritPriority);
    QThread::yieldCurrentThread();
    const int result = QDialog::exec();
    // The worker reads this dialog until it ends; the dialog may go once exec returns.
    FinishWorker(thread);
    // Already null if OnMainWndStartFileProc removed the overlay during the job, and deleting null
    // does nothing.
    delete m_pBusy;
    m_pBusy = nullptr;
    // Kept until the worker is done, since OnForceStop is what ends its wait.
    if (m_pHost)
        disconnect(m_pHost->waitStopSignals(), nullptr, this, nullptr);
    return result;
}

void PAWaitStopDlg::FinishWorker(const QPointer<QThread> &thread)
{
    // A quit or a close of every window ends the dialog's loop while the job may still run, and
    // the job's end comes through this thread (the host's force-stop, the capture's status):
    // blocking here would wait for ever, so the events are served until the worker is done.
    // The thread deletes itself once finished, also inside these events.
    while (thread && !thread->wait(QDeadlineTimer(20)))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void PAWaitStopDlg::runTask()
{
    // Set before the job begins because the job may bring the force-stop itself. Set afterwards,
    // it would overwrite the false from OnForceStop and the wait below would not end.
    m_fBusy = true;
    if (m_pHost) {
        // The three OnFileProcFinish calls are different overloads, told apart only by their
        // arguments, so a changed argument type can select another job.
        switch (m_iKind) {
        case FileSave:
            m_pHost->OnFileProcFinish(m_pWindow, m_strFileName, m_pMdi);
            break;
        case FileOpen:
            m_pHost->OnFileProcFinish(m_strFileName, m_iValue);
            break;
        case WindowProcess:
            m_pHost->OnFileProcFinish(m_pMdi);
            break;
        case SaveAs:
            emit sig_EnableCancel(true);
            m_pHost->OnFileProcFinishSaveAs(m_pWindow, m_pMdi, m_pSaveAs);
            break;
        case ReportSave:
            emit sig_EnableCancel(true);
            // Without a window or a record no save starts and no force-stop will follow, so the
            // flag is cleared here to let the loop below pass.
            if (m_pReportWindow && m_pReportSave)
                m_pReportWindow->RunReportSave(*m_pReportSave);
            else
                m_fBusy = false;
            break;
        case Resume:
            m_fResumeResult = m_pHost->ReconnectAfterResume();
            break;
        case AnalogSave:
            emit sig_EnableCancel(true);
            m_pHost->SaveAnalogData(m_pWindow, m_pMdi, m_analogRecord);
            break;
        default:
            break;
        }
    } else {
        // No host means no job and nobody to announce its end.
        m_fBusy = false;
    }
    // The job call may return before the job is over, so the worker stays here until OnForceStop
    // clears the flag. processEvents serves this worker thread's own events; the dialog's are
    // handled by its loop in exec.
    while (m_fBusy) {
        QCoreApplication::processEvents();
        programClock().sleepMs(kBusyPollMs);
    }
}

// Polls the door every 300 ms until the capture flag clears or the user cancels, then waits for a
// waveform decode if one follows. It runs on the worker thread, so it reaches the widgets only by
// emitting signals.
void PAWaitStopDlg::watchCaptureStop()
{
    PaCaptureStopDoor *w = m_pStopWindow;
    // Asked once, before the capture ends, and used both for scaling the bar and for the wait
    // after the loop.
    const bool waveDecode = w->StopWaveformDecodeFollows();
    while (w->StopCaptureRunning() && !m_fCancelled) {
        w->StopUpdateStatusBar();
        int progress = 0;
        bool report = true;
        if (w->StopMonitorTransferring()) {
            progress = w->StopMonitorProgress();
            emit sig_UpdatePADataProgressMsg(w->StopPhaseText());
        } else if (w->StopHasWorker()) {
            // The bar shows how far the buffer has drained: 30 percent still filled gives 70. If a
            // waveform decode follows, this part gets only half the bar plus a tenth of the
            // summary figure, so the same 70 with a summary of 100 gives 35 + 10 = 45. A drained
            // buffer then gives 50 + 10 = 60, where DecodeProcess carries on.
            progress = 100 - w->StopBufferFillPercent();
            if (waveDecode)
                progress = progress / 2 + w->StopSummaryProgress() / 10;
        } else {
            // With no transfer and no worker there is no figure, and the bar keeps its last value
            // instead of falling to 0.
            report = false;
        }
        if (report)
            emit sig_UpdatePADataProgress(progress);
        programClock().sleepMs(kWatchMs);
    }
    // exec has already set the flag when the decode was idle, which skips this wait. Otherwise
    // DecodeProcess sets it from the dialog's thread, or the cancel button ends the wait.
    if (waveDecode && !m_fWaveDecodeDone) {
        emit sig_EnableCancel(true);
        while (!m_fWaveDecodeDone && !m_fCancelled)
            programClock().sleepMs(kBusyPollMs);
    }
    emit sig_EnableCancel(false);
    w->StopUpdateStatusBar();
    programClock().sleepMs(kWatchMs);
}

// finished() has to come last: it ends the thread's loop, schedules the worker's deletion and
// closes the dialog.
void PAWaitStopThread::process()
{
    m_pDialog->watchCaptureStop();
    emit finished();
}

void PAWaitStopThread::processBusy()
{
    m_pDialog->runTask();
    emit finished();
}

void PAWaitStopDlg::DecodeProcess(double dbProgress, int iCaptureFlag)
{
    if (iCaptureFlag == kDecodeEndFlag) {
        m_fWaveDecodeDone = true;
        m_progressBar->setValue(100);
    } else {
        // The part before the waveform decode fills the bar to about 60, so the decode is added on
        // top: a progress of 0.25 shows as 85.
        m_progressBar->setValue(int(dbProgress * 100 + 60));
    }
}

void PAWaitStopDlg::PADataProcess(int iProgress)
{
    m_progressBar->setValue(iProgress);
}

void PAWaitStopDlg::PADataProcessMsg(QString StrMsg)
{
    m_strMsg->setText(StrMsg);
}

// Does not close the dialog itself. It releases the loop in runTask, which notices within about
// one 10 ms poll, and the worker's finished() then closes the dialog.
void PAWaitStopDlg::OnForceStop()
{
    m_fBusy = false;
    unsetCursor();
}

void PAWaitStopDlg::OnEnableCancel(bool fEnCancel)
{
    m_bnCancel->setVisible(fEnCancel);
    if (fEnCancel)
        m_bnCancel->setCursor(Qt::ArrowCursor);
}

QString PAWaitStopDlg::fileLabel(bool fLoad, const QString &name) const
{
    return (fLoad ? tr("Loading: ") : tr("Saving: ")) + ElidePath(name, kShownNameLength);
}

void PAWaitStopDlg::OnMainWndStartFileProc(bool fLoad, QString strFileName)
{
    m_progressBar->setRange(0, kFileProgressRange);
    m_progressBar->setValue(0);
    m_progressBar->setFormat(QString());
    m_progressBar->show();
    m_strMsg->setText(fileLabel(fLoad, strFileName));
    m_strMsg->show();
    // The pointer is cleared along with the overlay because startProgressTimer would hide it and
    // exec would delete it again.
    delete m_pBusy;
    m_pBusy = nullptr;
    startProgressTimer();
}

void PAWaitStopDlg::OnFileNameChange(bool fLoad, QString strFileName)
{
    m_strMsg->setText(fileLabel(fLoad, strFileName));
    // The label shows a shortened path, so the full one is kept within reach as a tooltip.
    m_strMsg->setToolTip(strFileName);
}

void PAWaitStopDlg::OnSetMsg2(QString strMsg)
{
    m_strMsg2->setText(strMsg);
}

void PAWaitStopDlg::OnProgressUpdateTimer()
{
    if (!m_pHost)
        return;
    // Read on the dialog's thread while the job runs on the worker, so the host has to answer
    // during a running job.
    const int value = m_pHost->fileProgress();
    if (value == m_progressBar->value())
        m_pProgressTimer->stop();
    m_progressBar->setValue(value);
}

void PAWaitStopDlg::on_m_bnCancel_clicked()
{
    // watchCaptureStop polls this flag and stops on it. runTask does not: after a cancel it still
    // waits for the host's force-stop, so the job can wind up first.
    m_fCancelled = true;
    switch (m_iKind) {
    case FileOpen:
        if (m_pHost)
            m_pHost->CancelFileOpen();
        break;
    case SaveAs: {
        QMessageBox box(QMessageBox::Question, tr("File Save"), tr("Do you want to keep the unfinished file?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        // The job keeps running while the question is open. The answer is stored before
        // CancelLoad, so keepUnfinished() is already settled when the job reacts to the cancel.
        m_fKeepUnfinished = modalDialogs().execMessageBox(box) == QMessageBox::Yes;
        if (m_pWindowDoor)
            m_pWindowDoor->CancelLoad();
        break;
    }
    case ReportSave:
        if (m_pReportWindow)
            m_pReportWindow->CancelReportSave();
        break;
    case AnalogSave:
        if (m_pWindowDoor)
            m_pWindowDoor->CancelLoad();
        break;
    default:
        break;
    }
    // A capture stop has matched no case above; its cancel goes to the window here.
    if (m_pStopWindow)
        m_pStopWindow->CancelDecode();
}
