// The window's status bar (packet counter, device state, elapsed time, buffering, device memory,
// search message and hidden-items progress) and, while a capture runs, the checks that stop or
// pause it: device memory full or over its limit, the record limit, low PC memory and low disk
// space. All of it runs in the GUI thread, on the one-second status timer and whenever the
// capture control or the wait dialog asks for a refresh.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/protocol/capture/PACapture.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/modes/PAModeSettings.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"
#include "apps/mixscope/protocol/search/PASearchThreads.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/subwindow/SubWindowHost.h"
#include "core/seams/ProgramClock.h"
#include "platform/os/MemoryStatus.h"

#include <QLabel>
#include <QMutexLocker>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace MS = PAModeSettings;

namespace pa_status_bar {

// Positions of the status fields, in the order the form adds them.
enum Field { kPacket = 0, kState = 1, kProtocol = 2, kTime = 3, kBuffering = 4, kDeviceMemory = 5, kDeviceName = 6,
             kSearch = 7, kHidden = 8 };

const QString kGreenStyle = QStringLiteral("border:1px solid grey; border-radius: 5px;background:rgb(204, 255, 204)");
const QString kOrangeStyle =
    QStringLiteral("border:1px solid grey; border-radius: 5px;background:rgb(255, 204, 153);");
const QString kNotFoundStyle =
    QStringLiteral("border:1px solid grey; border-radius: 5px;background:rgb(255, 153, 104)");

// The device-memory bar's colour by tenths of the colour percent.
constexpr int kMemoryColours[11][3] = {{153, 204, 255}, {153, 204, 255}, {153, 204, 255}, {153, 204, 255},
                                       {153, 204, 255}, {153, 204, 255}, {255, 204, 204}, {255, 153, 153},
                                       {255, 102, 102}, {255, 51, 51},   {255, 30, 30}};

PASubWindow::TrigInfoReader &Reader()
{
    static PASubWindow::TrigInfoReader reader;
    return reader;
}

bool ReadTrigInfo(int slot, QNP_FW_TRIG_INFO &info)
{
    if (Reader())
        return Reader()(slot, info);
    return AnalyserPort::paGetInfo(slot, 12, info.bytes);
}

// In logger mode the device memory is asked only every second refresh, whichever window asks.
int &LoggerMemoryCalls()
{
    static int calls = 0;
    return calls;
}

void TrimHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Usable PC memory in KiB: 80 % of what is available (0 when it cannot be asked).
int64_t UsableMemoryKiB() { return int64_t(QueryMemoryStatus().availablePhysicalBytes / 1024 * 80 / 100); }

} // namespace pa_status_bar

namespace SB = pa_status_bar;

void PASubWindow::SetTrigInfoReader(TrigInfoReader reader) { SB::Reader() = std::move(reader); }

QProgressBar *PASubWindow::StatusBar(int i) const { return qobject_cast<QProgressBar *>(m_statusFields.value(i)); }
QLabel *PASubWindow::StatusLabel(int i) const { return qobject_cast<QLabel *>(m_statusFields.value(i)); }

void PASubWindow::UpdateStatusBar()
{
    if (MainWindow() && MainWindow()->isMainBusy())
        return;
    if (DeviceSlot(0) >= kNoDevice) {
        ShowDeviceState(false, false);
        m_pPacketLabel->setText(tr("Packet:---"));
        m_pPacketLabel->setStyleSheet(SB::kOrangeStyle);
        if (QProgressBar *buffering = StatusBar(SB::kBuffering)) {
            buffering->reset();
            buffering->setEnabled(false);
        }
    } else {
        const int packets = PacketCount();
        if (packets > 0) {
            m_pPacketLabel->setText(tr("Packet: %1").arg(packets) + tr(" (E:%1)").arg(m_iDataLost));
            const int t = m_iCurrentTable & 1;
            PAFilterModel *filter = m_pFilter[size_t(m_fSharedStore ? 0 : t)];
            int rows = 0;
            if (filter && filter->IsFilterActive())
                rows = filter->rowCount();
            else if (m_pModel[size_t(t)])
                rows = int(std::min<uint64_t>(m_pModel[size_t(t)]->RecordCount(), uint64_t(INT32_MAX)));
            m_pToolBar->SetTotalLines(rows);
            m_pToolBar->SetSaveCsvEnabled(true);
        } else {
            m_pPacketLabel->setText(tr("Packet:---"));
            m_pToolBar->SetSaveCsvEnabled(false);
            m_pToolBar->SetTotalLines(0);
        }
        m_pPacketLabel->setStyleSheet(SB::kGreenStyle);
        ShowDeviceState(true, false);

        const bool worker = HasCaptureWorker();
        if (worker) {
            ShowBuffering();
            ShowDeviceMemory();
            CheckStopConditions();
        } else {
            ShowDeviceMemory();
            ShowBuffering();
        }
        ShowElapsedTime();

        // The searches go on over the records that came since their last look.
        if ((!HasCaptureWorker() || !m_fPaused) && m_fRefreshEnabled && OperatingMode() == MS::kAnalyser)
            for (const auto &s : m_search)
                if (s) {
                    s->Search()->ClearStop();
                    s->Search()->Wake(false, false);
                    s->Pulse()->Wake(false);
                }
    }

    if (!m_fRefreshEnabled)
        BreakBackgroundThread();
    if (!m_pUi->tableView->isEnabled())
        return;
    ShowSearchMessage();
    ShowFilterState();
    emit sig_OnUpdateResultWinData();
}

int PASubWindow::PacketCount()
{
    PADataModel *model = m_pModel[size_t(m_iCurrentTable & 1)];
    if (!model || m_iDisplayKind != 0)
        return 0;
    QMutexLocker lock(model->TableLock());
    const int64_t n = model->Store() ? int64_t(model->Store()->GetCount()) : 0;
    // The capture's start marker, and its end marker once it stopped.
    const int64_t markers = n == 0 ? 0 : (m_fCaptureRunning.load() ? 1 : 2);
    return int(std::clamp<int64_t>(n - m_iDataLost - markers, INT32_MIN, INT32_MAX));
}

void PASubWindow::ShowElapsedTime()
{
    QLabel *field = StatusLabel(SB::kTime);
    if (!field)
        return;
    const QDateTime start = m_pModel[0] ? m_pModel[0]->StartTime() : QDateTime();
    if (HasCaptureWorker() && m_fCaptureRunning.load() && start.isValid()) {
        const qint64 s = std::max<qint64>(0, start.secsTo(programClock().currentDateTime()));
        m_strElapsed = QStringLiteral("%1:%2:%3")
                           .arg(s / 3600, 2, 10, QLatin1Char('0'))
                           .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                           .arg(s % 60, 2, 10, QLatin1Char('0'));
    }
    field->setText(m_strElapsed.isEmpty() ? QStringLiteral("00:00:00") : m_strElapsed);
}

void PASubWindow::ShowBuffering()
{
    QProgressBar *bar = StatusBar(SB::kBuffering);
    if (!bar)
        return;
    QMutexLocker lock(&m_captureLock);
    if (!m_pCapture || !m_fCaptureRunning.load() || OperatingMode() == MS::kLogger) {
        bar->hide();
        return;
    }
    bool running = true;
    const int p = std::clamp(m_pCapture->BufferFillPercent(&running), 0, 100);
    bar->setEnabled(true);
    bar->setValue(p);
    bar->setFormat(tr("Buffering ") + QString::number(p) + QStringLiteral("%"));
    bar->show();
}

void PASubWindow::ShowDeviceMemory()
{
    QProgressBar *bar = StatusBar(SB::kDeviceMemory);
    if (!bar)
        return;
    bool worker = false, decodeEnded = true, forceStopping = false;
    {
        QMutexLocker lock(&m_captureLock);
        if (m_pCapture) {
            worker = true;
            decodeEnded = m_pCapture->DecodeDataEnded();
            forceStopping = m_pCapture->IsForceStopping();
        }
    }
    if (!worker || decodeEnded || !m_fCaptureRunning.load()) {
        // What a finished capture's device said must not stop the next one.
        std::memset(m_trigInfo.bytes, 0, 4);
        bar->hide();
        return;
    }
    const int mode = OperatingMode();
    if (mode == MS::kLogger) {
        if (forceStopping) {
            bar->hide();
            return;
        }
        if ((++SB::LoggerMemoryCalls() & 1) != 0)
            return;
    }
    std::memset(m_trigInfo.bytes, 0, 4);
    SB::ReadTrigInfo(DeviceSlot(0), m_trigInfo);
    if (!m_trigInfo.valid()) {
        bar->hide();
        return;
    }
    bar->setVisible(mode != MS::kMonitor);

    const int64_t size = m_iDeviceBufferSize > 0 ? m_iDeviceBufferSize : 65536;
    const int64_t r = m_trigInfo.readPosition();
    int64_t fill = 0;
    if (!m_fForceStopReceived) {
        const int64_t w = m_trigInfo.writePosition();
        fill = w >= r ? w - r : size - r + w;
    } else if (!m_fForceStopUnderflow) {
        // After a force stop the device writes no more: the fill runs down to the stop's
        // write position.
        QNP_FW_TRIG_INFO stop;
        std::memcpy(stop.bytes, m_forceStopInfo, sizeof stop.bytes);
        const int64_t w = stop.writePosition();
        fill = w - r + (w < r ? size : 0);
        if (fill < 0) {
            m_fForceStopUnderflow = true;
            fill = 0;
        }
    }
    const int percent = int(fill * 100 / size);
    m_iDeviceFillPercent = percent;

    int colour = percent;
    const uint8_t *p = ModeSettings();
    if (mode == MS::kAnalyser && p && MS::Flag(p, MS::kRTDeviceRamLimit))
        colour = std::min(percent * 100 / MS::RTDeviceRamPercent(p), 100);

    const bool full = (m_trigInfo.flags() & QNP_FW_TRIG_INFO::kMemoryFull) != 0;
    if ((!full && colour != 100) || m_fForceStopReceived) {
        bar->setValue(std::clamp(percent, 0, 100));
        bar->setFormat(tr("Device memory ") + QString::number(percent) + QStringLiteral("%"));
    } else {
        bar->setFormat(tr("Device memory is full!!"));
        bar->setValue(0);
        m_fDeviceFull = true;
        colour = 100;
    }
    const int row = std::clamp(colour / 10, 0, 10);
    bar->setStyleSheet(QStringLiteral("border:1px solid grey; border-radius: 5px;background:rgb(%1,%2,%3);")
                           .arg(SB::kMemoryColours[row][0])
                           .arg(SB::kMemoryColours[row][1])
                           .arg(SB::kMemoryColours[row][2]));
}

void PASubWindow::CheckStopConditions()
{
    if (!m_fCaptureRunning.load() || m_fStopRequested)
        return;
    const int mode = OperatingMode();
    const uint8_t *p = ModeSettings();

    if (m_trigInfo.valid()) {
        if (m_trigInfo.flags() & QNP_FW_TRIG_INFO::kMemoryFull) {
            m_fStopRequested = true;
            if (mode == MS::kLogger && m_loggerStop)
                m_loggerStop(true);
            else
                emit sig_StopCapture(true);
            return;
        }
        if (mode == MS::kAnalyser && p && MS::Flag(p, MS::kRTDeviceRamLimit) &&
            m_iDeviceFillPercent >= MS::RTDeviceRamPercent(p))
            m_fStopRequested = true;
    }

    // The request is noted before the stop runs: the stop's wait lets refreshes run meanwhile.
    if (!PAWorkingFolderHasSpace()) {
        m_fStopRequested = true;
        if (mode == MS::kLogger && m_loggerStop)
            m_loggerStop(false);
        else
            emit sig_StopCapture(false);
        return;
    }

    const uint64_t n = m_pModel[0] ? m_pModel[0]->RecordCount() : 0;
    bool lowMemory = false;
    if (n > m_u64MemoryCheckPoint + 1000000) {
        const int64_t usable = SB::UsableMemoryKiB();
        SB::TrimHeap();
        m_u64MemoryCheckPoint = n;
        lowMemory = usable / 1024 < 2000;
    }

    if (n >= uint64_t(std::max(0, RecordLimit())) || lowMemory) {
        m_fStopRequested = true;
        if (mode == MS::kLogger)
            m_fRepeatStop = true;
        else if (mode == MS::kMonitor &&
                 (m_fDeviceFull || (p && MS::Int(p, MS::kMTWaitMode) == 1 && !MS::Flag(p, MS::kMTRepeat))))
            m_fRepeatStop = true;
    }

    if (m_fStopRequested) {
        if (RepeatSetting(nullptr)) {
            if (!PauseCaptureRunning())
                emit sig_StopCapture(false);
            m_fStopRequested = false;
        } else {
            emit sig_StopCapture(false);
        }
        SB::TrimHeap();
        m_u64MemoryCheckPoint = 0;
    }
}

void PASubWindow::ShowSearchMessage()
{
    const auto &s = m_search[size_t(m_iCurrentTable & 1)];
    QLabel *field = StatusLabel(SB::kSearch);
    if (!s || !field)
        return;
    QString text;
    switch (s->Search()->FindMessage(text)) {
    case 1:
        field->setStyleSheet(SB::kGreenStyle);
        field->setText(text);
        field->show();
        break;
    case 2:
        field->setStyleSheet(SB::kNotFoundStyle);
        field->setText(text);
        field->show();
        break;
    default:
        field->hide();
        break;
    }
}

void PASubWindow::ShowFilterState()
{
    if (cCommonFilterDlg *widget = m_pFilterWidget[size_t(m_fSharedStore ? 0 : (m_iCurrentTable & 1))]) {
        const bool changed = widget->m_u8Changed != 0;
        m_pUi->m_FilterApply->setEnabled(changed);
        m_pUi->m_FilterApply->setStyleSheet(changed ? QStringLiteral("background:rgb(204, 255, 204)") : QString());
    }

    for (int t = 0; t < 2; ++t) {
        uint32_t from = 0, to = 0;
        if (m_pFilter[size_t(t)] && m_pModel[size_t(t)] && m_pFilter[size_t(t)]->TakeProgress(from, to) && to > from)
            m_pModel[size_t(t)]->doUpdateDisplayUI(int(from), int(to - from));
    }

    QProgressBar *bar = StatusBar(SB::kHidden);
    if (!bar)
        return;
    PAFilterModel *filter = m_pFilter[size_t(m_fSharedStore ? 0 : (m_iCurrentTable & 1))];
    const int packets = filter && filter->IsFiltering() ? PacketCount() : 0;
    const uint32_t processed = filter ? filter->ExaminedCount() : 0;
    if (filter && filter->IsFiltering() && packets > 0 && processed < uint32_t(packets)) {
        bar->setValue(int(int64_t(processed) * 100 / packets));
        bar->setFormat(tr("Hide Items: ") + QString::number(processed));
        bar->show();
    } else {
        bar->hide();
    }
}

void PASubWindow::ResetStatusChecks()
{
    m_fStopRequested = false;
    m_fDeviceFull = false;
    m_fRepeatStop = false;
    m_fForceStopUnderflow = false;
    m_u64MemoryCheckPoint = 0;
    m_iDeviceFillPercent = 0;
    std::memset(m_trigInfo.bytes, 0, sizeof m_trigInfo.bytes);
}
