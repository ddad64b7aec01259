// Capture control of the window: start, the running state the worker reports, stop, the
// repetition boundary and the end of a running capture worker.
//
// The worker's SetRunning and ClearRunning come from the capture thread. There only the shared
// words change (the running flag, the worker pointer under its lock); whatever touches the
// window's widgets, models, searches or the main window is queued to the GUI thread, and the
// worker never waits for it.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/widgets/cursormeas/LaCursorMeas.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/protocol/PAWaitStopDlg.h"
#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/capture/PACapture.h"
#include "apps/mixscope/protocol/capture/PACapturePages.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/modes/PAModeSettings.h"
#include "apps/mixscope/protocol/modes/cPALogger.h"
#include "apps/mixscope/protocol/modes/cPAMonitor.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/params/cProtocolParam.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/search/PASearchThreads.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/subwindow/MainWindowDoor.h"
#include "apps/mixscope/subwindow/SubWindowHost.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "common/triggers/RoundSampleRate.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "platform/os/MemoryStatus.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMutexLocker>
#include <QTableView>
#include <QTextBrowser>
#include <QThread>

#include <cstring>

namespace MS = PAModeSettings;

namespace {

constexpr int kDoubleRateByte = 56; // bit 0: double rate at 2 GHz and above

} // namespace

uint8_t *PASubWindow::ModeSettings() const
{
    // A block too short for the mode settings has none.
    uint8_t *p = m_pSession->GetParamData();
    if (!p || (m_pSession->m_pParam && m_pSession->m_pParam->BlockSize() < MS::kBytesNeeded))
        return nullptr;
    return p;
}

bool PASubWindow::RepeatSetting(int *limit) const
{
    if (m_fLimitStop)
        return false;
    if (OperatingMode() != 0)
        return false;
    if (m_fDrainStop) {
        if (limit)
            *limit = 0;
        return true;
    }
    const uint8_t *p = ModeSettings();
    if (!p || !MS::Flag(p, MS::kRTRepeat))
        return false;
    if (limit)
        *limit = MS::Int(p, MS::kRTRepeatTimes);
    return true;
}

int PASubWindow::RecordLimit() const
{
    const uint8_t *p = ModeSettings();
    if (const int limit = p ? MS::LineLimit(p) : 0)
        return limit;
    return QueryMemoryStatus().totalPhysicalBytes / 1048576 < 8193 ? 17510400 : 70041600;
}

bool PASubWindow::DoubleRateFlag()
{
    if (GetSampleRate() < 2000000000)
        return false;
    const uint8_t *p = ModeSettings();
    return p && (p[kDoubleRateByte] & 1);
}

void PASubWindow::AddMarkerRow(const QString &text)
{
    PAReportRecord r;
    r.m_u64Time = PAReportRecord::kNoTime;
    r.m_u8Flags = 15;
    r.m_cells[0] = QStringLiteral("*** ") + text;
    for (int t = 0; t < (m_fSharedStore ? 1 : 2); ++t) {
        r.m_u8Table = uint8_t(t);
        QMutexLocker lock(m_pModel[size_t(t)]->TableLock());
        m_pModel[size_t(t)]->Store()->Append(&r);
    }
    m_strMarkers << text;
}

void PASubWindow::CheckProbe()
{
    int32_t b[64] = {};
    if (AnalyserPort::paGetInfo(DeviceSlot(0), 14, b) && b[0] == 1)
        return;
    QMessageBox box(QMessageBox::Warning, tr("Probe not detected"),
                    tr("Unable to detect probe connection, please connect probe before running acquisition!"),
                    QMessageBox::NoButton, this);
    box.addButton(tr("OK"), QMessageBox::AcceptRole);
    modalDialogs().execMessageBox(box);
}

// ---- Start ----------------------------------------------------------------------------------

namespace pa_capture_control {

bool RateOptionOf(int slot, uint32_t protocolId, uint64_t sampleRate, uint8_t limit)
{
    int32_t b[64] = {};
    b[0] = int32_t(AnalyserPort::remapProtocolId(protocolId));
    if (!AnalyserPort::paGetInfo(slot, 29, b) || !(b[1] & 1))
        return false;
    const uint64_t base = uint64_t(jx::triggers::RoundSampleRate(int64_t(sampleRate)));
    const uint64_t ratio = base ? sampleRate / base : 0;
    // A rate of 0 has no over-sampling step to offer.
    return ratio > 0 && 32 / ratio < limit;
}

// The tuning words (offsets 0 and 8 of the eleven 16-byte items) are lowered by 4 where their low
// byte lies in the range the rate and the flags give; the rest of the 180 bytes is copied.
void AdjustTuning(uint8_t *dst, const uint8_t *src, uint64_t sampleRate, bool adjust, bool doubleRate)
{
    constexpr int kTuningBytes = 180;
    std::memcpy(dst, src, kTuningBytes);
    int low = -1;
    if (sampleRate >= 2000000000ull && doubleRate)
        low = 4;
    else if (adjust)
        low = 36;
    if (low < 0)
        return;
    for (int item = 0; item < 11; ++item) {
        for (int at : {0, 8}) {
            uint8_t *word = dst + item * 16 + at;
            if (word[0] >= low && word[0] <= 254)
                word[0] = uint8_t(word[0] - 4);   // no borrow: the low byte is at least 4
        }
    }
}

class WindowCaptureHost final : public PACaptureHost
{
public:
    WindowCaptureHost(int firstSlot, std::atomic<int32_t> *status) : m_iSlot(firstSlot), m_pStatus(status) {}
    bool RateOptionSupported(uint32_t protocolId, uint64_t sampleRate, uint8_t limit) override
    {
        return RateOptionOf(m_iSlot, protocolId, sampleRate, limit);
    }
    void ReadStatusItem19(int slot) override
    {
        int32_t b[64] = {};
        if (AnalyserPort::paGetInfo(slot, 19, b))
            m_pStatus->store(b[0]);
    }
    void AdjustTuningBlock(uint8_t *dst, const uint8_t *src, uint64_t sampleRate, bool adjust,
                           bool doubleRate) override
    {
        AdjustTuning(dst, src, sampleRate, adjust, doubleRate);
    }

private:
    int m_iSlot;
    std::atomic<int32_t> *m_pStatus;
};

} // namespace pa_capture_control

void PASubWindow::SelectCaptureProtocol(int devices)
{
    const uint32_t protocol = uint32_t(ProtocolId());
    const uint64_t rate = uint64_t(GetSampleRate());
    const uint8_t f = DoubleRateFlag() ? 1 : 0;
    const uint8_t *block = m_pSession->GetParamData();
    const bool oversampling = protocol == 890 || protocol == 1890 || protocol == 2530 || protocol == 3030;
    // The main link with its waveform runs as its own firmware mode.
    const bool mainLinkWaveform =
        protocol == kDpMainLinkId && block && block[PAParamBlock::kLaSideCapture] != 0;
    for (int i = 0; i < devices; ++i) {
        const int s = DeviceSlot(i);
        if (oversampling && block && RateOptionSupported(protocol, rate, block[15]))
            AnalyserPort::selectProtocolOC(s, protocol, rate, f, 1);
        else if (mainLinkWaveform)
            AnalyserPort::selectProtocolEx(s, kDpMainLinkWaveformId, rate, f);
        else
            AnalyserPort::selectProtocolEx(s, protocol, rate, f);
    }
}

bool PASubWindow::RateOptionSupported(uint32_t protocolId, uint64_t sampleRate, uint8_t limit)
{
    return pa_capture_control::RateOptionOf(DeviceSlot(0), protocolId, sampleRate, limit);
}

void PASubWindow::onCaptureStart()
{
    BreakBackgroundThread();
    // The DisplayPort main link is selected once more before every analyser run.
    if (OperatingMode() == 0 && uint32_t(ProtocolId()) == kDpMainLinkId && DeviceSlot(0) < kNoDevice)
        AnalyserPort::selectProtocol(DeviceSlot(0), kDpMainLinkId);
    SetRepeatCounter(0);
    StartCapture();
}

int PASubWindow::DevicePositionSpan(qint64 memoryMiB)
{
    int span = 65536;
    for (qint64 size = memoryMiB; size > 0 && size < 1024 && span > 1; size *= 2)
        span /= 2;
    return span;
}

void PASubWindow::StartCapture()
{
    if (DeviceSlot(0) >= kNoDevice)
        return;
    m_UpdateTimer.start(kRefreshMs);
    SetDeviceBufferSize(DevicePositionSpan(GetMemorySize(0) >> 20));
    StopCaptureWorker();
    m_pPacketLabel->setStyleSheet(
        QStringLiteral("border:1px solid grey; border-radius: 5px;background:rgb(204, 255, 204)"));
    for (int kind = 0; kind < PASideLists::kKinds; ++kind)
        m_pSideLists->ResetRecordLists(kind);

    int slotList[PACapture::kSlotPlaces];
    const int devices = std::min(std::max(1, DeviceCount()), PACapture::kSlotPlaces - 1);
    for (int i = 0; i < PACapture::kSlotPlaces; ++i)
        slotList[i] = i < devices ? DeviceSlot(i) : -1;
    const bool demo = IsDemoDevice();

    auto *thread = new QThread;
    const int mode = OperatingMode();
    PrepareModePages();
    // The previous capture has ended: nothing uses its host any more.
    m_pCaptureHost = std::make_unique<pa_capture_control::WindowCaptureHost>(DeviceSlot(0), &m_iStatusItem19);
    auto *capture = new PACapture(slotList, demo ? -devices : devices, m_pSession.get(), thread, mode,
                                  mode == MS::kLogger ? LoggerPage() : nullptr,
                                  mode == MS::kMonitor ? MonitorPage() : nullptr, m_pCaptureHost.get());
    capture->SetLoggerBudget(LoggerBudgetKiB());
    capture->moveToThread(thread);
    m_fCaptureThreadStopped = false;
    m_pCaptureThread = thread;

    connect(thread, &QThread::started, capture, &PACapture::process);
    connect(capture, &PACapture::finished, thread, &QThread::quit);
    connect(capture, &PACapture::finished, capture, &QObject::deleteLater);
    connect(capture, &PACapture::finished, this, [this] { m_fCaptureThreadStopped = true; },
            Qt::DirectConnection);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, &m_UpdateTimer, &QTimer::stop);
    // The running state: the shared words now, the window's part queued.
    connect(capture, &PACapture::SetRunning, this, [this] { m_fCaptureRunning = true; }, Qt::DirectConnection);
    connect(capture, &PACapture::SetRunning, this, &PASubWindow::SetCaptureRunning, Qt::QueuedConnection);
    connect(capture, &PACapture::ClearRunning, this,
            [this] {
                QMutexLocker lock(&m_captureLock);
                m_pCapture = nullptr;
                m_fCaptureRunning = false;
            },
            Qt::DirectConnection);
    connect(capture, &PACapture::ClearRunning, this, &PASubWindow::ClearCaptureRunning, Qt::QueuedConnection);
    connect(capture, &PACapture::ClearRunning, this, &PASubWindow::UpdateDataModelUI, Qt::QueuedConnection);
    if (m_pWaveArea)
        connect(capture, &PACapture::ClearRunning, m_pWaveArea, &WaveformArea::onStopCapture, Qt::QueuedConnection);
    connect(capture, &PACapture::EndAdd, this, &PASubWindow::EndAddRow, Qt::QueuedConnection);
    connect(capture, &PACapture::sigUpdateSampleRate, m_pCursorMeas, &LaCursorMeas::SampleRateChanged);
    connect(capture, &PACapture::DataChange, this, &VirtualSubWindow::On_DataChange);
    connect(capture, &PACapture::sigDataLost, this, &PASubWindow::OnDataLost);
    connect(capture, &PACapture::sig_SetCaptureForceStop, this, &PASubWindow::onSetCaptureForceStop);
    // The models' times are read by the views: the total time reaches them in the GUI thread.
    connect(capture, &PACapture::sig_SetTotalTimeStamp, this, &PASubWindow::onSetTotalTimeStamp,
            Qt::QueuedConnection);

    SelectCaptureProtocol(devices);

    SetModel();
    ApplyWaveformMode();
    capture->SetRecordLimit(RecordLimit());
    for (PADataModel *m : m_pModel)
        m->ResetRows();
    m_pSession->ResetDecode();
    m_pUi->detialEdit->clear();
    m_pUi->detailEdit2->clear();
    // A merge never drops items: the new capture's trees start empty.
    ClearStatistics(m_pSettings ? m_pSettings->IndexOf(uint32_t(ProtocolId())) : -1);
    // The waveform area's sample lists: the module fills them while it decodes, when the
    // capture includes the waveform.
    capture->AttachModels(m_pModel[0], m_fSharedStore ? nullptr : m_pModel[1],
                          m_pWaveArea ? m_pWaveArea->GetCaptureLists() : nullptr,
                          m_pWaveArea ? m_pWaveArea->GetCaptureSummary() : nullptr);
    emit sig_DataChange();

    CheckProbe();
    m_fLimitStop = false;
    m_fForceStopReceived = false;
    ResetStatusChecks();
    m_pToolBar->SetCaptureRunning(true);
    m_pToolBar->SetConvertAvailable(false);
    emit sig_SetEnableCaptureBtn(false);
    SetCaptureEnable(true, RepeatCounter() > 0);
    // The area keeps its picture and leaves the lists to the decode worker until the end.
    if (m_pWaveArea)
        m_pWaveArea->onStartCapture();

    int limit = 0;
    if (RepeatSetting(&limit))
        AddMarkerRow(QStringLiteral("Repetitive %1 times").arg(RepeatCounter() + 1));
    else
        AddMarkerRow(QStringLiteral("Capture Started"));
    if (demo)
        AddMarkerRow(QStringLiteral("Demo mode"));
    m_fFollowLatest = {{true, true}};

    {
        QMutexLocker lock(&m_captureLock);
        m_pCapture = capture;
    }
    m_fRefreshEnabled = true;
    thread->start(QThread::InheritPriority);
    QThread::yieldCurrentThread();
    WakeWorkThread(1);
    thread->setPriority(QThread::NormalPriority);
}

// ---- Running state --------------------------------------------------------------------------

void PASubWindow::SetCaptureRunning()
{
    m_fDrainStop = false;
    m_fPaused = false;
    m_fStopHandled = false;
    if (OperatingMode() != 1)
        emit sig_SetEnableCaptureBtn(true);
}

void PASubWindow::ClearCaptureRunning()
{
    ResetWorkThreadRun();
    if (MainWindowDoor *main = dynamic_cast<MainWindowDoor *>(MainWindow()))
        main->CaptureStopped();
    // A capture that ended by itself (its record limit, a lost device) ends like a stop.
    if (!m_fStopHandled)
        EndCaptureUi(false);
}

void PASubWindow::onSetCaptureForceStop(QNP_FW_TRIG_INFO info)
{
    m_fForceStopReceived = true;
    std::memcpy(m_forceStopInfo, &info, std::min(sizeof m_forceStopInfo, sizeof info));
}

void PASubWindow::onSetTotalTimeStamp(qulonglong ui64ms)
{
    for (PADataModel *m : m_pModel)
        if (m)
            m->SetTotalTime(ui64ms);
}

// ---- Stop -----------------------------------------------------------------------------------

void PASubWindow::onCaptureStopCheck() { onCaptureStopCheck(false); }

void PASubWindow::onCaptureStopCheck(bool fDevFull)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, fDevFull] { onCaptureStopCheck(fDevFull); }, Qt::QueuedConnection);
        return;
    }
    if (FinishModeStop(fDevFull))
        return;
    FinishCaptureStop(fDevFull);
}

void PASubWindow::FinishCaptureStop(bool fDevFull)
{
    if (!m_fCaptureRunning.load() && !HasCaptureWorker())
        return;
    m_fStopHandled = true;
    m_pUi->tableView->setEnabled(false);
    m_pUi->tableView_2->setEnabled(false);
    const bool worker = HasCaptureWorker();
    {
        QMutexLocker lock(&m_captureLock);
        if (m_pCapture) {
            if (m_fDrainStop)
                m_pCapture->StopAfterDrain();
            else
                m_pCapture->Stop(fDevFull);
        }
    }
    // The first run's stop is shown as waited for; later runs of a repetition stop quietly.
    if (RepeatCounter() == 0 && worker) {
        ++m_iStopWaits;
        PAWaitStopDlg wait(this, this);
        modalDialogs().execDialog(wait);
    }
    WaitForCaptureEnd();
    if (worker)
        AddMarkerRow(PAWorkingFolderHasSpace() ? QStringLiteral("Capture Stopped")
                                               : QStringLiteral("Disk space less then 100MB"));
    int limit = 0;
    if (worker && !m_fLimitStop && RepeatSetting(&limit) && limit != RepeatCounter())
        if (MainWindowDoor *main = dynamic_cast<MainWindowDoor *>(MainWindow()))
            main->AutoSaveActiveWindow();
    EndCaptureUi(true);
}

void PASubWindow::EndCaptureUi(bool stopped)
{
    (void)stopped;
    // The decode worker holds the tables still while it drains; the finished capture shows.
    for (PADataModel *m : m_pModel)
        m->SetUpdatesEnabled(true);
    m_pToolBar->SetCaptureRunning(false);
    SetCaptureEnable(false, true);
    m_pUi->tableView->setEnabled(true);
    m_pUi->tableView_2->setEnabled(true);
    RefreshTables();
    SetPcapButton();
    SetConvertButton();
}

bool PASubWindow::HasCaptureWorker() const
{
    QMutexLocker lock(&m_captureLock);
    return m_pCapture != nullptr;
}

void PASubWindow::WaitForCaptureEnd()
{
    // Both workers end on every stop; the events keep the queued signals of the workers flowing.
    while (HasCaptureWorker() || !m_fCaptureThreadStopped.load()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        programClock().sleepMs(1);
    }
    // The worker is deleted as its thread ends: nothing of it runs after this.
    if (m_pCaptureThread)
        m_pCaptureThread->wait();
    QCoreApplication::processEvents();
}

void PASubWindow::StopCaptureWorker()
{
    if (!HasCaptureWorker())
        return;
    {
        QMutexLocker lock(&m_captureLock);
        if (m_pCapture)
            m_pCapture->Stop(false);
    }
    WaitForCaptureEnd();
}

bool PASubWindow::StopDecodeIdle() const
{
    QMutexLocker lock(&m_captureLock);
    return !m_pCapture || m_pCapture->DecodeIdle();
}

bool PASubWindow::StopMonitorTransferring() const
{
    QMutexLocker lock(&m_captureLock);
    return m_pCapture && m_pCapture->IsMonitorTransferring();
}

int PASubWindow::StopMonitorProgress() const
{
    QMutexLocker lock(&m_captureLock);
    return m_pCapture ? m_pCapture->MonitorProgress() : 0;
}

QString PASubWindow::StopPhaseText() const
{
    QMutexLocker lock(&m_captureLock);
    return m_pCapture ? m_pCapture->PhaseText() : QString();
}

int PASubWindow::StopBufferFillPercent() const
{
    QMutexLocker lock(&m_captureLock);
    bool running = true;
    return m_pCapture ? m_pCapture->BufferFillPercent(&running) : 0;
}

int PASubWindow::StopSummaryProgress() const
{
    QMutexLocker lock(&m_captureLock);
    return m_pCapture ? m_pCapture->SummaryProgress() : 0;
}

bool PASubWindow::StopWaveformDecodeFollows() const
{
    // The include-waveform switch as the start wrote it into the parameter block, and a capture
    // that fills the waveform's sample lists: without samples no waveform decode ever comes, and
    // the stop would wait for it for good.
    const uint8_t *p = m_pSession ? m_pSession->GetParamData() : nullptr;
    if (!p || p[PAParamBlock::kLaSideCapture] == 0 || !m_pWaveArea || !m_pWaveArea->HasDecodeHandlers())
        return false;
    QMutexLocker lock(&m_captureLock);
    return m_pCapture && m_pCapture->FeedsCaptureLists();
}

QObject *PASubWindow::StopWaveformArea() const
{
    return m_pWaveArea;
}

void PASubWindow::CancelDecode()
{
    QMutexLocker lock(&m_captureLock);
    if (m_pCapture)
        m_pCapture->StopDecode();
}

// ---- Repetition -----------------------------------------------------------------------------

void PASubWindow::onCapturePause()
{
    if (m_UpdateTimer.isActive())
        m_UpdateTimer.stop();
    else
        m_UpdateTimer.start(kRefreshMs);
}

bool PASubWindow::PauseCaptureRunning()
{
    if (!m_fCaptureRunning.load())
        return false;
    int limit = 0;
    if (!RepeatSetting(&limit))
        return false;
    if (limit != 0 && limit == RepeatCounter() + 1)
        return false;
    m_fPaused = true;
    if (OperatingMode() == 0)
        for (int i = 0; i < std::max(1, DeviceCount()) && i < kMaxDevices; ++i)
            AnalyserPort::paPauseReadQueue(DeviceSlot(i), 1);
    m_pUi->tableView->setEnabled(false);
    m_pUi->tableView_2->setEnabled(false);
    {
        QMutexLocker lock(&m_captureLock);
        if (m_pCapture)
            m_pCapture->OnPauseUIState();
    }
    // The main window's auto-save of the finished run raises the counter.
    MainWindowDoor *main = dynamic_cast<MainWindowDoor *>(MainWindow());
    if (!(main && main->AutoSaveActiveWindow()))
        SetRepeatCounter(RepeatCounter() + 1);
    m_pModel[1]->ResetRows();
    m_pSession->ResetDecode();
    // The next run's samples start afresh; the decode worker is paused meanwhile.
    if (m_pWaveArea)
        m_pWaveArea->onClearWaveformEx();
    RefreshTables();
    AddMarkerRow(QStringLiteral("Repetitive %1 times").arg(RepeatCounter() + 1));
    {
        QMutexLocker lock(&m_captureLock);
        if (m_pCapture)
            m_pCapture->OnPauseUIState();
    }
    m_pUi->tableView->setEnabled(true);
    m_pUi->tableView_2->setEnabled(true);
    if (OperatingMode() == 0)
        for (int i = 0; i < std::max(1, DeviceCount()) && i < kMaxDevices; ++i)
            AnalyserPort::paPauseReadQueue(DeviceSlot(i), 0);
    m_fPaused = false;
    SetModified(true);
    return true;
}

