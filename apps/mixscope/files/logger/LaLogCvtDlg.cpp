/*
 * Converts a logger file on a worker thread while a dialog shows the progress. The constructor
 * already starts the worker, and a 500 ms timer copies its state to the progress bar. The worker's
 * finish signal arrives queued on the dialog's thread and closes the dialog, as accepted or, after
 * a forced stop, as rejected. Cancelling therefore only asks the worker to stop, and the dialog
 * stays until it reports back.
 */
#include "apps/mixscope/files/logger/LaLogCvtDlg.h"

#include "apps/mixscope/files/logger/LaLogCvtThread.h"
#include "apps/mixscope/files/logger/LoggerConversionHost.h"
#include "apps/mixscope/files/logger/LoggerProgressText.h"
#include "common/pictures/Pictures.h"
#include "apps/mixscope/files/logger/Ui_LaLogCvtDlg.h"
#include "common/text/PathText.h"

#include <QTimer>

#include <algorithm>

LaLogCvtDlg::LaLogCvtDlg(const QString &logPath, const QString &outputFolder, const QList<int> *parts, int loadIndex,
                         LoggerConversionHost *host, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui_LaLogCvtDlg>()), m_logPath(PathFolder(logPath)), m_outputFolder(outputFolder),
      m_parts(parts), m_loadIndex(loadIndex), m_host(host), m_timer(new QTimer(this))
{
    InitPictures();
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Without a list: the header's part count, also when the last part holds nothing.
    m_total = m_parts ? m_parts->size()
                      : (m_host ? int(std::min(m_host->readLoggerSplitCount(m_logPath), 0x7FFFFFFFu)) : 0);
    ui->lbFile->setText(tr("Converting") + QLatin1Char(' ') + m_logPath + QStringLiteral("..."));
    connect(m_timer, &QTimer::timeout, this, &LaLogCvtDlg::onTimer);
    startConversion();
}

LaLogCvtDlg::~LaLogCvtDlg()
{
    LaLogCvtThread::stopAndDelete(m_worker);
}

void LaLogCvtDlg::startConversion()
{
    m_worker = new LaLogCvtThread(m_logPath, m_outputFolder, m_parts, m_loadIndex, m_host);
    connect(m_worker, &LaLogCvtThread::sig_ThreadFinish, this, &LaLogCvtDlg::onProcThreadFinished,
            Qt::QueuedConnection);
    connect(ui->btnCancel, &QPushButton::clicked, m_worker, &LaLogCvtThread::onForceStop, Qt::QueuedConnection);
    m_worker->start();
    LoggerProgress::showStart(ui->pbProgress, m_total);
    m_timer->start(500);
}

void LaLogCvtDlg::onTimer()
{
    if (!m_worker)
        return;
    const int fileProgress = m_host ? m_host->fileProgress() : 0;
    LoggerProgress::showRunning(ui->pbProgress, m_worker->progress(), fileProgress, m_worker->convertedCount(), m_total,
                                m_dotsCounter);
}

// Escape and the title bar's close button end up here as well, so they too wait for a running
// worker.
void LaLogCvtDlg::reject()
{
    if (m_worker)
        m_worker->onForceStop();
    else
        QDialog::reject();
}

void LaLogCvtDlg::onProcThreadFinished(QString, int, bool fForceStop, bool)
{
    LaLogCvtThread::release(m_worker);
    LoggerProgress::showFinished(ui->pbProgress);
    if (fForceStop) {
        m_timer->stop();
        // Calls the base class directly, because the override above would only ask for another
        // stop while a worker is set.
        QDialog::reject();
    } else {
        accept();
    }
}
