// Capture control of the window: start, the running state the worker reports, stop, the
// repetition boundary and the end of a running capture worker.
//
// The worker's SetRunning and ClearRunning come from the capture thread. There only the shared
// words change (the running flag, the worker pointer under its lock); whatever touches the
// window's widgets, models, searches or the main window is queued to the GUI thread, and the
// worker never waits for it.
#include "apps/mixscope/protocol/window/PaCapturePart.h"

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

// Gives a pointer into the session's own parameter block, so the caller does not own it and has to
// test for null. The other readers of mode settings here come through this length check.
uint8_t *PaCapturePart::ModeSettings() const
{
    // A block too short for the mode settings has none.
    uint8_t *p = win.m_pSession->GetParamData();
    // The length can only be tested when m_pParam is set; without it a non-null block is handed
    // out as it is.
    if (!p || (win.m_pSession->m_pParam && win.m_pSession->m_pParam->BlockSize() < MS::kBytesNeeded))
        return nullptr;
    return p;
}

// Tells whether the capture repeats and, through limit, how many runs it has; 0 means no fixed
// end, as PauseCaptureRunning reads it. The order of the tests is the priority: a limit stop, then
// the mode, then a drain stop, then the user's setting. When the answer is false, limit is left
// untouched, so callers preset it.
bool PaCapturePart::RepeatSetting(int *limit) const
{
    if (win.m_fLimitStop)
        return false;
    if (win.OperatingMode() != 0)
        return false;
    // While a drain stop is pending the stored setting is not consulted: the answer is a
    // repetition without a limit, even if the user has repetition switched off.
    if (win.m_fDrainStop) {
        if (limit)
            *limit = 0;
        return true;
    }
    const uint8_t *p = win.ModeSettings();
    if (!p || !MS::Flag(p, MS::kRTRepeat))
        return false;
    if (limit)
        *limit = MS::Int(p, MS::kRTRepeatTimes);
    return true;
}

int PaCapturePart::RecordLimit() const
{
    const uint8_t *p = win.ModeSettings();
    if (const int limit = p ? MS::LineLimit(p) : 0)
        return limit;
    // Without a line limit of its own the capture is sized by the machine's memory in MiB. The
    // bound of 8193 puts a machine with exactly 8 GiB (8192) on the small side; the larger limit
    // is four times the smaller one.
    return QueryMemoryStatus().totalPhysicalBytes / 1048576 < 8193 ? 17510400 : 70041600;
}

bool PaCapturePart::DoubleRateFlag()
{
    if (win.GetSampleRate() < 2000000000)
        return false;
    const uint8_t *p = win.ModeSettings();
    return p && (p[kDoubleRateByte] & 1);
}

// Writes the same record into both tables, changing only its table number, or once when the tables
// share one store. A second append to a shared store would show the marker twice.
void PaCapturePart::AddMarkerRow(const QString &text)
{
    PAReportRecord r;
    r.m_u64Time = PAReportRecord::kNoTime;
    r.m_u8Flags = 15;
    r.m_cells[0] = QStringLiteral("*** ") + text;
    for (int t = 0; t < (win.m_fSharedStore ? 1 : 2); ++t) {
        r.m_u8Table = uint8_t(t);
        // The lock lives for one pass of the loop, so the two table locks are never held together
        // here.
        QMutexLocker lock(win.m_pModel[size_t(t)]->TableLock());
        win.m_pModel[size_t(t)]->Store()->Append(&r);
    }
    // The marker list keeps the plain text, without the stars put in front of it in the table.
    win.m_strMarkers << text;
}

// This only warns. It returns nothing, so StartCapture carries on after the message whether or not
// a probe was found.
void PaCapturePart::CheckProbe()
{
    int32_t b[64] = {};
    if (AnalyserPort::paGetInfo(win.DeviceSlot(0), 14, b) && b[0] == 1)
        return;
    QMessageBox box(QMessageBox::Warning, PASubWindow::tr("Probe not detected"),
                    PASubWindow::tr("Unable to detect probe connection, please connect probe before running acquisition!"),
                    QMessageBox::NoButton, &win);
    box.addButton(PASubWindow::tr("OK"), QMessageBox::AcceptRole);
    modalDialogs().execMessageBox(box);
}

// ---- Start ----------------------------------------------------------------------------------

namespace pa_capture_control {

// Asks the analyser at the slot whether the protocol has the option, then compares the
// over-sampling step with the limit. b carries the question in and the answer out: b[0] holds the
// remapped protocol, and bit 0 of b[1] has to come back set.
bool RateOptionOf(int slot, uint32_t protocolId, uint64_t sampleRate, uint8_t limit)
{
    int32_t b[64] = {};
    b[0] = int32_t(AnalyserPort::remapProtocolId(protocolId));
    if (!AnalyserPort::paGetInfo(slot, 29, b) || !(b[1] & 1))
        return false;
    const uint64_t base = uint64_t(jx::triggers::RoundSampleRate(int64_t(sampleRate)));
    // Whole-number division: a rate twice its rounded base gives ratio 2 and 32 / 2 = 16, so a
    // limit of 17 passes and 16 does not. A base of 0 is caught here, before it could be divided
    // by.
    const uint64_t ratio = base ? sampleRate / base : 0;
    // A rate of 0 has no over-sampling step to offer.
    return ratio > 0 && 32 / ratio < limit;
}

// The tuning words (offsets 0 and 8 of the eleven 16-byte items) are lowered by 4 where their low
// byte lies in the range the rate and the flags give; the rest of the 180 bytes is copied.
void AdjustTuning(uint8_t *dst, const uint8_t *src, uint64_t sampleRate, bool adjust, bool doubleRate)
{
    // The eleven items cover 176 bytes, so the last 4 of the 180 are only ever copied. Both
    // buffers need the full 180 bytes.
    constexpr int kTuningBytes = 180;
    std::memcpy(dst, src, kTuningBytes);
    int low = -1;
    // The double-rate case is tested first and wins over adjust when both hold. If neither holds,
    // low stays -1 and the block remains a plain copy.
    if (sampleRate >= 2000000000ull && doubleRate)
        low = 4;
    else if (adjust)
        low = 36;
    if (low < 0)
        return;
    for (int item = 0; item < 11; ++item) {
        for (int at : {0, 8}) {
            uint8_t *word = dst + item * 16 + at;
            // With low at 36, a byte of 36 becomes 32 and 254 becomes 250, while 35 and 255 stay
            // as they are.
            if (word[0] >= low && word[0] <= 254)
                word[0] = uint8_t(word[0] - 4);   // no borrow: the low byte is at least 4
        }
    }
}

// Answers the capture worker's questions without the worker having to know the window.
// StartCapture makes a new one for each capture, and the window keeps it alive because PACapture
// gets only a plain pointer.
class WindowCaptureHost final : public PACaptureHost
{
public:
    WindowCaptureHost(int firstSlot, std::atomic<int32_t> *status) : m_iSlot(firstSlot), m_pStatus(status) {}
    bool RateOptionSupported(uint32_t protocolId, uint64_t sampleRate, uint8_t limit) override
    {
        return RateOptionOf(m_iSlot, protocolId, sampleRate, limit);
    }
    // Uses the slot the caller passes, not the stored first slot. A failed query stores nothing,
    // so the last good value stays.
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
    // Not owned: it points at the window's m_iStatusItem19, which has to outlive this object.
    std::atomic<int32_t> *m_pStatus;
};

} // namespace pa_capture_control

// Selects the protocol on each device in turn. The over-sampling form is tried first, then the
// main link's waveform mode, then the plain selection.
void PaCapturePart::SelectCaptureProtocol(int devices)
{
    const uint32_t protocol = uint32_t(win.ProtocolId());
    const uint64_t rate = uint64_t(win.GetSampleRate());
    const uint8_t f = win.DoubleRateFlag() ? 1 : 0;
    const uint8_t *block = win.m_pSession->GetParamData();
    // Only these four protocol numbers ever ask for the over-sampling option; for others the
    // device is not queried.
    const bool oversampling = protocol == 890 || protocol == 1890 || protocol == 2530 || protocol == 3030;
    // The main link with its waveform runs as its own firmware mode.
    const bool mainLinkWaveform =
        protocol == PASubWindow::kDpMainLinkId && block && block[PAParamBlock::kLaSideCapture] != 0;
    for (int i = 0; i < devices; ++i) {
        const int s = win.DeviceSlot(i);
        // Byte 15 of the block is the limit that RateOptionOf compares with. The query goes to the
        // first device's slot whichever device is being set up.
        if (oversampling && block && win.RateOptionSupported(protocol, rate, block[15]))
            AnalyserPort::selectProtocolOC(s, protocol, rate, f, 1);
        else if (mainLinkWaveform)
            AnalyserPort::selectProtocolEx(s, PASubWindow::kDpMainLinkWaveformId, rate, f);
        else
            AnalyserPort::selectProtocolEx(s, protocol, rate, f);
    }
}

bool PaCapturePart::RateOptionSupported(uint32_t protocolId, uint64_t sampleRate, uint8_t limit)
{
    return pa_capture_control::RateOptionOf(win.DeviceSlot(0), protocolId, sampleRate, limit);
}

// Starts a new series of runs, while StartCapture starts a single worker and leaves the repeat
// counter alone.
void PaCapturePart::onCaptureStart()
{
    win.BreakBackgroundThread();
    // The DisplayPort main link is selected once more before every analyser run.
    if (win.OperatingMode() == 0 && uint32_t(win.ProtocolId()) == PASubWindow::kDpMainLinkId && win.DeviceSlot(0) < PASubWindow::kNoDevice)
        AnalyserPort::selectProtocol(win.DeviceSlot(0), PASubWindow::kDpMainLinkId);
    // The counter has to be 0 before StartCapture, which reads it for the marker text and the
    // enabled state of the controls.
    win.SetRepeatCounter(0);
    win.StartCapture();
}

// Halves the span once for each doubling that brings the memory size up to 1024 MiB. For 256 MiB
// the sizes 256 and 512 each halve it, giving 16384; 1024 MiB and more, or a size of 0 or less,
// keep 65536.
int PaCapturePart::DevicePositionSpan(qint64 memoryMiB)
{
    int span = 65536;
    for (qint64 size = memoryMiB; size > 0 && size < 1024 && span > 1; size *= 2)
        span /= 2;
    return span;
}

// Ends any earlier worker, then builds and connects a new one, empties the tables and lists,
// publishes the worker pointer and only then starts the thread. All the setup before the thread
// start can therefore touch the worker and the models without racing it.
void PaCapturePart::StartCapture()
{
    if (win.DeviceSlot(0) >= PASubWindow::kNoDevice)
        return;
    win.m_UpdateTimer.start(PASubWindow::kRefreshMs);
    win.SetDeviceBufferSize(win.DevicePositionSpan(win.GetMemorySize(0) >> 20));
    // This waits until the old worker is gone. Replacing the capture host and the thread pointer
    // further down relies on it.
    win.StopCaptureWorker();
    win.m_pPacketLabel->setStyleSheet(
        QStringLiteral("border:1px solid grey; border-radius: 5px;background:rgb(204, 255, 204)"));
    for (int kind = 0; kind < PASideLists::kKinds; ++kind)
        win.m_pSideLists->ResetRecordLists(kind);

    int slotList[PACapture::kSlotPlaces];
    // One place is held back, so the slot list always ends with at least one -1. A device count of
    // 0 is treated as 1.
    const int devices = std::min(std::max(1, win.DeviceCount()), PACapture::kSlotPlaces - 1);
    for (int i = 0; i < PACapture::kSlotPlaces; ++i)
        slotList[i] = i < devices ? win.DeviceSlot(i) : -1;
    const bool demo = win.IsDemoDevice();

    auto *thread = new QThread;
    const int mode = win.OperatingMode();
    win.PrepareModePages();
    // The previous capture has ended: nothing uses its host any more.
    win.m_pCaptureHost = std::make_unique<pa_capture_control::WindowCaptureHost>(win.DeviceSlot(0), &win.m_iStatusItem19);
    // A demo capture is marked by a negative device count, for example -2 for two devices. Only
    // the page that belongs to the current mode is passed; the other one is null.
    auto *capture = new PACapture(slotList, demo ? -devices : devices, win.m_pSession.get(), thread, mode,
                                  mode == MS::kLogger ? win.LoggerPage() : nullptr,
                                  mode == MS::kMonitor ? win.MonitorPage() : nullptr, win.m_pCaptureHost.get());
    capture->SetLoggerBudget(win.LoggerBudgetKiB());
    capture->moveToThread(thread);
    // Cleared before the thread exists, because WaitForCaptureEnd takes a true value as the sign
    // that the worker has finished.
    win.m_fCaptureThreadStopped = false;
    win.m_pCaptureThread = thread;

    // The worker has moved to the thread, so process runs there once the thread starts. Its
    // finished signal then ends the thread's event loop and schedules the worker for deletion.
    QObject::connect(thread, &QThread::started, capture, &PACapture::process);
    QObject::connect(capture, &PACapture::finished, thread, &QThread::quit);
    QObject::connect(capture, &PACapture::finished, capture, &QObject::deleteLater);
    // The direct connection sets the flag in the thread that emits the signal, so the flag does
    // not depend on the GUI thread handling events.
    QObject::connect(capture, &PACapture::finished, &win, [this] { win.m_fCaptureThreadStopped = true; },
            Qt::DirectConnection);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, &win.m_UpdateTimer, &QTimer::stop);
    // The running state: the shared words now, the window's part queued.
    QObject::connect(capture, &PACapture::SetRunning, &win, [this] { win.m_fCaptureRunning = true; }, Qt::DirectConnection);
    QObject::connect(capture, &PACapture::SetRunning, &win, &PASubWindow::SetCaptureRunning, Qt::QueuedConnection);
    // Taking the lock makes the worker wait until a GUI call that is using the pointer has
    // returned. This is what lets the Stop methods below call the worker while they hold the lock.
    QObject::connect(capture, &PACapture::ClearRunning, &win,
            [this] {
                QMutexLocker lock(&win.m_captureLock);
                win.m_pCapture = nullptr;
                win.m_fCaptureRunning = false;
            },
            Qt::DirectConnection);
    // Connected after the direct part, so the pointer and the running flag are already cleared
    // when the window's queued part runs.
    QObject::connect(capture, &PACapture::ClearRunning, &win, &PASubWindow::ClearCaptureRunning, Qt::QueuedConnection);
    QObject::connect(capture, &PACapture::ClearRunning, &win, &PASubWindow::UpdateDataModelUI, Qt::QueuedConnection);
    if (win.m_pWaveArea)
        QObject::connect(capture, &PACapture::ClearRunning, win.m_pWaveArea, &WaveformArea::onStopCapture, Qt::QueuedConnection);
    QObject::connect(capture, &PACapture::EndAdd, &win, &PASubWindow::EndAddRow, Qt::QueuedConnection);
    QObject::connect(capture, &PACapture::sigUpdateSampleRate, win.m_pCursorMeas, &LaCursorMeas::SampleRateChanged);
    QObject::connect(capture, &PACapture::DataChange, &win, &VirtualSubWindow::On_DataChange);
    QObject::connect(capture, &PACapture::sigDataLost, &win, &PASubWindow::OnDataLost);
    QObject::connect(capture, &PACapture::sig_SetCaptureForceStop, &win, &PASubWindow::onSetCaptureForceStop);
    // The models' times are read by the views: the total time reaches them in the GUI thread.
    QObject::connect(capture, &PACapture::sig_SetTotalTimeStamp, &win, &PASubWindow::onSetTotalTimeStamp,
            Qt::QueuedConnection);

    win.SelectCaptureProtocol(devices);

    win.SetModel();
    win.ApplyWaveformMode();
    // The limit goes in before the thread starts, so the worker has it from its first record.
    capture->SetRecordLimit(win.RecordLimit());
    for (int t = 0; t < 2; ++t)
        win.ResetTableRows(t);
    win.m_pSession->ResetDecode();
    win.m_pUi->detialEdit->clear();
    win.m_pUi->detailEdit2->clear();
    // A merge never drops items: the new capture's trees start empty.
    win.ClearStatistics(win.m_pSettings ? win.m_pSettings->IndexOf(uint32_t(win.ProtocolId())) : -1);
    // The waveform area's sample lists: the module fills them while it decodes, when the
    // capture includes the waveform.
    capture->AttachModels(win.m_pModel[0], win.m_fSharedStore ? nullptr : win.m_pModel[1],
                          win.m_pWaveArea ? win.m_pWaveArea->GetCaptureLists() : nullptr,
                          win.m_pWaveArea ? win.m_pWaveArea->GetCaptureSummary() : nullptr);
    emit win.sig_DataChange();

    // The message may stay open for a while. At this point the thread has not started and
    // m_pCapture is still null, so a stop that arrives meanwhile finds no worker.
    win.CheckProbe();
    // Has to be cleared before RepeatSetting is asked below; a limit stop left over from the last
    // capture would make it answer false.
    win.m_fLimitStop = false;
    win.m_fForceStopReceived = false;
    win.ResetStatusChecks();
    win.m_pToolBar->SetCaptureRunning(true);
    win.m_pToolBar->SetConvertAvailable(false);
    emit win.sig_SetEnableCaptureBtn(false);
    win.SetCaptureEnable(true, win.RepeatCounter() > 0);
    // The area keeps its picture and leaves the lists to the decode worker until the end.
    if (win.m_pWaveArea)
        win.m_pWaveArea->onStartCapture();

    // Only the yes or no is used here, not the limit. The counter starts at 0, so the first run is
    // labelled 1.
    int limit = 0;
    if (win.RepeatSetting(&limit))
        win.AddMarkerRow(QStringLiteral("Repetitive %1 times").arg(win.RepeatCounter() + 1));
    else
        win.AddMarkerRow(QStringLiteral("Capture Started"));
    if (demo)
        win.AddMarkerRow(QStringLiteral("Demo mode"));
    win.m_fFollowLatest = {{true, true}};

    {
        // The pointer is published before the thread starts. Set afterwards, it could overwrite
        // the null that a quickly ending worker had already stored, and WaitForCaptureEnd would
        // then never return.
        QMutexLocker lock(&win.m_captureLock);
        win.m_pCapture = capture;
    }
    win.m_fRefreshEnabled = true;
    thread->start(QThread::InheritPriority);
    QThread::yieldCurrentThread();
    win.WakeWorkThread(1);
    thread->setPriority(QThread::NormalPriority);
}

// ---- Running state --------------------------------------------------------------------------

void PaCapturePart::SetCaptureRunning()
{
    // A drain stop applies to one capture only; left set, it would make RepeatSetting report an
    // endless repetition for this one.
    win.m_fDrainStop = false;
    win.m_fPaused = false;
    // Lets ClearCaptureRunning recognise a capture that ends without FinishCaptureStop.
    win.m_fStopHandled = false;
    // In mode 1 the button stays disabled, as StartCapture left it.
    if (win.OperatingMode() != 1)
        emit win.sig_SetEnableCaptureBtn(true);
}

void PaCapturePart::ClearCaptureRunning()
{
    win.ResetWorkThreadRun();
    if (MainWindowDoor *main = dynamic_cast<MainWindowDoor *>(win.MainWindow()))
        main->CaptureStopped();
    // A capture that ended by itself (its record limit, a lost device) ends like a stop.
    if (!win.m_fStopHandled)
        win.EndCaptureUi(false);
}

void PaCapturePart::onSetCaptureForceStop(QNP_FW_TRIG_INFO info)
{
    win.m_fForceStopReceived = true;
    // Copies no more than the smaller of the two sizes, so neither the stored words nor the
    // parameter is overrun.
    std::memcpy(win.m_forceStopInfo, &info, std::min(sizeof win.m_forceStopInfo, sizeof info));
}

void PaCapturePart::onSetTotalTimeStamp(qulonglong ui64ms)
{
    for (PADataModel *m : win.m_pModel)
        if (m)
            m->SetTotalTime(ui64ms);
}

// ---- Stop -----------------------------------------------------------------------------------

void PaCapturePart::onCaptureStopCheck() { win.onCaptureStopCheck(false); }

void PaCapturePart::onCaptureStopCheck(bool fDevFull)
{
    // From another thread the call is queued and returns at once, so that caller cannot take the
    // return as the end of the capture.
    if (QThread::currentThread() != win.thread()) {
        QMetaObject::invokeMethod(&win, [this, fDevFull] { win.onCaptureStopCheck(fDevFull); }, Qt::QueuedConnection);
        return;
    }
    // The mode gets the first chance to deal with the stop; true ends the handling here and
    // FinishCaptureStop is not called.
    if (win.FinishModeStop(fDevFull))
        return;
    win.FinishCaptureStop(fDevFull);
}

void PaCapturePart::FinishCaptureStop(bool fDevFull)
{
    // Both are tested because the pointer is set before the thread starts, while the running flag
    // only follows with the worker's SetRunning. A stop in between still has a worker to end.
    if (!win.m_fCaptureRunning.load() && !win.HasCaptureWorker())
        return;
    // Set before any waiting: the queued ClearCaptureRunning is delivered while this method waits,
    // and would otherwise run EndCaptureUi a second time.
    win.m_fStopHandled = true;
    win.m_pUi->tableView->setEnabled(false);
    win.m_pUi->tableView_2->setEnabled(false);
    // Remembered now, since the pointer is null once the wait is over and the marker and the
    // auto-save still depend on it.
    const bool worker = win.HasCaptureWorker();
    {
        // The lock covers only the stop request. Held during the wait below, it would block the
        // worker's ClearRunning and neither side could go on.
        QMutexLocker lock(&win.m_captureLock);
        if (win.m_pCapture) {
            if (win.m_fDrainStop)
                win.m_pCapture->StopAfterDrain();
            else
                win.m_pCapture->Stop(fDevFull);
        }
    }
    // The first run's stop is shown as waited for; later runs of a repetition stop quietly.
    if (win.RepeatCounter() == 0 && worker) {
        ++win.m_iStopWaits;
        PAWaitStopDlg wait(&win, &win);
        modalDialogs().execDialog(wait);
    }
    // Needed after the dialog too, and the only wait for later runs of a repetition, which show no
    // dialog.
    win.WaitForCaptureEnd();
    if (worker)
        win.AddMarkerRow(PAWorkingFolderHasSpace() ? QStringLiteral("Capture Stopped")
                                               : QStringLiteral("Disk space less then 100MB"));
    int limit = 0;
    // A repetition stopped early saves its unfinished run: with a limit of 5 and the counter at 2
    // the main window is asked to save. A limit stop saves nothing here, as RepeatSetting answers
    // false for it.
    if (worker && !win.m_fLimitStop && win.RepeatSetting(&limit) && limit != win.RepeatCounter())
        if (MainWindowDoor *main = dynamic_cast<MainWindowDoor *>(win.MainWindow()))
            main->AutoSaveActiveWindow();
    win.EndCaptureUi(true);
}

// Reached from FinishCaptureStop or, when the capture ended by itself, from ClearCaptureRunning.
// Updates are switched on before the tables are refreshed, so the refresh shows the final rows.
void PaCapturePart::EndCaptureUi(bool stopped)
{
    (void)stopped;
    // The decode worker holds the tables still while it drains; the finished capture shows.
    for (PADataModel *m : win.m_pModel)
        m->SetUpdatesEnabled(true);
    win.m_pToolBar->SetCaptureRunning(false);
    win.SetCaptureEnable(false, true);
    win.m_pUi->tableView->setEnabled(true);
    win.m_pUi->tableView_2->setEnabled(true);
    win.RefreshTables();
    win.SetPcapButton();
    win.SetConvertButton();
}

// The answer holds only for the moment of the call. Code that goes on to use the worker has to
// test the pointer again under its own lock.
bool PaCapturePart::HasCaptureWorker() const
{
    QMutexLocker lock(&win.m_captureLock);
    return win.m_pCapture != nullptr;
}

// Call it without m_captureLock held, since both HasCaptureWorker and the worker's ClearRunning
// take that lock. Other slots of the window can run inside the loop, so state read before the call
// may have changed after it.
void PaCapturePart::WaitForCaptureEnd()
{
    // Both workers end on every stop; the events keep the queued signals of the workers flowing.
    while (win.HasCaptureWorker() || !win.m_fCaptureThreadStopped.load()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        programClock().sleepMs(1);
    }
    // The worker is deleted as its thread ends: nothing of it runs after this.
    if (win.m_pCaptureThread)
        win.m_pCaptureThread->wait();
    // Delivers what was queued between the last pass of the loop and the end of the thread, so
    // ClearCaptureRunning does not arrive after a following start has set up its controls.
    QCoreApplication::processEvents();
}

// The quiet stop used before a new start: no waiting dialog, no marker row and no auto-save, only
// the request and the wait.
void PaCapturePart::StopCaptureWorker()
{
    if (!win.HasCaptureWorker())
        return;
    {
        QMutexLocker lock(&win.m_captureLock);
        // Tested again because the worker may have ended after the first check released the lock.
        if (win.m_pCapture)
            win.m_pCapture->Stop(false);
    }
    win.WaitForCaptureEnd();
}

bool PaCapturePart::StopDecodeIdle() const
{
    QMutexLocker lock(&win.m_captureLock);
    // No worker counts as idle, so waiting on this answer also ends when the worker has gone.
    return !win.m_pCapture || win.m_pCapture->DecodeIdle();
}

bool PaCapturePart::StopMonitorTransferring() const
{
    QMutexLocker lock(&win.m_captureLock);
    return win.m_pCapture && win.m_pCapture->IsMonitorTransferring();
}

int PaCapturePart::StopMonitorProgress() const
{
    QMutexLocker lock(&win.m_captureLock);
    return win.m_pCapture ? win.m_pCapture->MonitorProgress() : 0;
}

QString PaCapturePart::StopPhaseText() const
{
    QMutexLocker lock(&win.m_captureLock);
    return win.m_pCapture ? win.m_pCapture->PhaseText() : QString();
}

int PaCapturePart::StopBufferFillPercent() const
{
    QMutexLocker lock(&win.m_captureLock);
    bool running = true;
    // The running result is required by the call but not passed on; without a worker the fill is
    // 0.
    return win.m_pCapture ? win.m_pCapture->BufferFillPercent(&running) : 0;
}

int PaCapturePart::StopSummaryProgress() const
{
    QMutexLocker lock(&win.m_captureLock);
    return win.m_pCapture ? win.m_pCapture->SummaryProgress() : 0;
}

bool PaCapturePart::StopWaveformDecodeFollows() const
{
    // The include-waveform switch as the start wrote it into the parameter block, and a capture
    // that fills the waveform's sample lists: without samples no waveform decode ever comes, and
    // the stop would wait for it for good.
    const uint8_t *p = win.m_pSession ? win.m_pSession->GetParamData() : nullptr;
    // These tests need no worker and run before the lock is taken; only the last question goes to
    // the worker itself.
    if (!p || p[PAParamBlock::kLaSideCapture] == 0 || !win.m_pWaveArea || !win.m_pWaveArea->HasDecodeHandlers())
        return false;
    QMutexLocker lock(&win.m_captureLock);
    return win.m_pCapture && win.m_pCapture->FeedsCaptureLists();
}

QObject *PaCapturePart::StopWaveformArea() const
{
    return win.m_pWaveArea;
}

// Ends only the decoding and returns without waiting; the pointer is cleared later by the worker's
// own ClearRunning.
void PaCapturePart::CancelDecode()
{
    QMutexLocker lock(&win.m_captureLock);
    if (win.m_pCapture)
        win.m_pCapture->StopDecode();
}

// ---- Repetition -----------------------------------------------------------------------------

void PaCapturePart::onCapturePause()
{
    // Switches only the refresh timer on or off. The capture worker is not told and keeps
    // recording while the view stands still.
    if (win.m_UpdateTimer.isActive())
        win.m_UpdateTimer.stop();
    else
        win.m_UpdateTimer.start(PASubWindow::kRefreshMs);
}

// Carries a repetition over to its next run inside the same worker, without a new StartCapture.
// False means that no further run follows or nothing is running, and then nothing has been
// changed.
bool PaCapturePart::PauseCaptureRunning()
{
    if (!win.m_fCaptureRunning.load())
        return false;
    int limit = 0;
    if (!win.RepeatSetting(&limit))
        return false;
    // The counter is zero-based: with a limit of 3 the boundary passes at counter 0 and 1 and ends
    // at 2, because 2 + 1 equals the limit. A limit of 0 never ends it here.
    if (limit != 0 && limit == win.RepeatCounter() + 1)
        return false;
    win.m_fPaused = true;
    // The devices' read queues are held while the finished run is saved and cleared. The loop near
    // the end uses the same bounds, so each queue held here is released there.
    if (win.OperatingMode() == 0)
        for (int i = 0; i < std::max(1, win.DeviceCount()) && i < PASubWindow::kMaxDevices; ++i)
            AnalyserPort::paPauseReadQueue(win.DeviceSlot(i), 1);
    win.m_pUi->tableView->setEnabled(false);
    win.m_pUi->tableView_2->setEnabled(false);
    {
        QMutexLocker lock(&win.m_captureLock);
        if (win.m_pCapture)
            win.m_pCapture->OnPauseUIState();
    }
    // The main window's auto-save of the finished run raises the counter.
    MainWindowDoor *main = dynamic_cast<MainWindowDoor *>(win.MainWindow());
    // The counter rises by one either way: by the main window when the save succeeds, otherwise
    // here. The marker row below depends on it, so after the first run it reads 2.
    if (!(main && main->AutoSaveActiveWindow()))
        win.SetRepeatCounter(win.RepeatCounter() + 1);
    win.ResetTableRows(1);
    win.m_pSession->ResetDecode();
    // The next run's samples start afresh; the decode worker is paused meanwhile.
    if (win.m_pWaveArea)
        win.m_pWaveArea->onClearWaveformEx();
    win.RefreshTables();
    win.AddMarkerRow(QStringLiteral("Repetitive %1 times").arg(win.RepeatCounter() + 1));
    {
        // The same call as before the reset, now after it. The lock was free in between and the
        // worker may have ended, so the pointer is tested again.
        QMutexLocker lock(&win.m_captureLock);
        if (win.m_pCapture)
            win.m_pCapture->OnPauseUIState();
    }
    win.m_pUi->tableView->setEnabled(true);
    win.m_pUi->tableView_2->setEnabled(true);
    if (win.OperatingMode() == 0)
        for (int i = 0; i < std::max(1, win.DeviceCount()) && i < PASubWindow::kMaxDevices; ++i)
            AnalyserPort::paPauseReadQueue(win.DeviceSlot(i), 0);
    // Cleared only after the tables are enabled and the read queues released, so the flag covers
    // the whole boundary.
    win.m_fPaused = false;
    win.SetModified(true);
    return true;
}

