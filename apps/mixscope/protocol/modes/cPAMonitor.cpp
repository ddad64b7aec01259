/*
 * Shows a capture into device memory and ends it after a trigger as the chosen action says.
 * SetStatus stores the status and, for index 3, either asks for a stop through the queued sig_Run
 * or starts m_iCounter. UpdateUI runs on the timer, shows the stored values and advances the
 * counter until the wait is over. On_Run(true) sets the display and counter back, and
 * On_Run(false) leads to stop(), which hides the page and emits sig_MonitorStop.
 */
#include "apps/mixscope/protocol/modes/cPAMonitor.h"

#include "core/seams/ProgramClock.h"

#include "ui_cPAMonitor.h"

#include <QEvent>

#include <algorithm>
#include <cstdlib>

cPAMonitor::cPAMonitor(QWidget *parent) : QDialog(parent), m_pUi(std::make_unique<Ui_cPAMonitor>())
{
    m_pUi->setupUi(this);
    setModal(true);
    m_pUi->m_Repeat_Times_Txt->hide();
    m_pUi->m_Repeat_Times->hide();
    m_pUi->m_BusyProgress->setRange(0, 100);
    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, &cPAMonitor::UpdateUI);
    // The status that stops the capture comes from the capture thread; the page acts in its own.
    connect(this, &cPAMonitor::sig_Run, this, &cPAMonitor::On_Run, Qt::QueuedConnection);
}

cPAMonitor::~cPAMonitor() = default;

QString cPAMonitor::StatusText(int index)
{
    switch (index) {
    case 0: return tr("Preparing...");
    case 1: return tr("Waiting...");
    case 2: return tr("Capturing...");
    case 3: return tr("Post-Trigger...");
    case 4: return tr("Pre-Trigger...");
    case 5: return tr("Device memory full...");
    default: return QStringLiteral("---");
    }
}

void cPAMonitor::SetProtocolName(const QString &name)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_strName = name;
}

QString cPAMonitor::ProtocolName() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_strName;
}

void cPAMonitor::SetMemory(int mib, int triggerPosition)
{
    m_iMemoryMiB.store(mib);
    m_iTriggerPos.store(triggerPosition);
}

void cPAMonitor::SetWaitSeconds(int n) { m_iWaitSeconds.store(std::clamp(n, 1, 300)); }

void cPAMonitor::SetStatus(int index)
{
    m_iStatus.store(index);
    if (index != 3)
        return;
    switch (m_iAction.load()) {
    case kStopImmediately:
        emit sig_Run(false);
        break;
    case kWaitSeconds: {
        int off = -1;
        // Only a counter that is off (-1) is started, so a repeated post-trigger status does not
        // begin the wait again.
        m_iCounter.compare_exchange_strong(off, 0);
        break;
    }
    default:
        break;
    }
}

void cPAMonitor::UpdateUI()
{
    const int64_t elapsed = std::max<int64_t>(0, m_start.secsTo(programClock().currentDateTime()));
    m_pUi->m_ElapsedTime->setText(QStringLiteral("%1:%2:%3")
                                      .arg(elapsed / 3600, 2, 10, QLatin1Char('0'))
                                      .arg((elapsed / 60) % 60, 2, 10, QLatin1Char('0'))
                                      .arg(elapsed % 60, 2, 10, QLatin1Char('0')));
    m_pUi->m_Status->setText(StatusText(m_iStatus.load()));
    m_pUi->m_DeviceMemProgress->setValue(std::clamp(m_iProgress.load(), 0, 100));
    const int position = m_iWritePos.load();
    // The bar shows how far the write position moved since the last tick, up to 100, so it falls
    // to 0 when writing stands still. The difference is taken in 64 bits because two ints far
    // apart would overflow.
    m_pUi->m_BusyProgress->setValue(int(std::min<int64_t>(100, std::llabs(int64_t(position) - m_iLastWritePos))));
    m_iLastWritePos = position;
    int counter = m_iCounter.load();
    if (counter >= 0) {
        ++counter;
        m_iCounter.store(counter);
        // Two ticks of 500 ms make a second: with a wait of 3 the sixth tick asks for the stop.
        // The counter is switched off first, so the request goes out once.
        if (counter / 2 >= m_iWaitSeconds.load()) {
            m_iCounter.store(-1);
            emit sig_Run(false);
        }
    }
}

void cPAMonitor::On_Run(bool run)
{
    if (!run) {
        stop();
        return;
    }
    m_timer.start();
    m_start = programClock().currentDateTime();
    m_pUi->m_btnStop->setEnabled(true);
    m_pUi->m_ElapsedTime->setText(QStringLiteral("---"));
    m_pUi->m_DeviceMemProgress->setRange(0, 100);
    m_pUi->m_DeviceMemProgress->setValue(0);
    m_pUi->m_ProtocolName->setText(ProtocolName());
    m_iCounter.store(-1);
    // Starting from the present position keeps the first tick from showing the distance to an
    // earlier capture's position as activity.
    m_iLastWritePos = m_iWritePos.load();
    // Modal over the window, but the capture's own signals keep flowing through the main loop.
    setWindowModality(Qt::ApplicationModal);
    show();
}

void cPAMonitor::on_m_btnStop_clicked()
{
    m_pUi->m_btnStop->setEnabled(false);
    stop();
}

void cPAMonitor::stop()
{
    // Visibility serves as the running mark, so a stop request that arrives after the button was
    // pressed does not signal a second time.
    if (!isVisible())
        return;
    m_timer.stop();
    hide();
    emit sig_MonitorStop();
}

void cPAMonitor::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        m_pUi->retranslateUi(this);
    QDialog::changeEvent(e);
}
