/*
 * Moves the data of the analyser devices into work files while a decode worker on a second thread
 * reads the same files. On the capture thread, process sets up each device, runs either the
 * streaming loop or the monitor loop, waits for the decode worker to drain and then removes the
 * files. The control methods called from other threads mostly set atomic flags and wake whoever
 * waits; the loops look at those flags and end by themselves. Decode state is shared through
 * m_decode, the control object that belongs to the worker. A second constructor uses no device or
 * thread and feeds a stored stream to the session chunk by chunk.
 */
#include "apps/mixscope/protocol/capture/PACapture.h"

#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/protocol/capture/PACapturePages.h"
#include "apps/mixscope/protocol/capture/PACaptureUI.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/capture/paFileShare.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/services/binding/LA_FW_INFO.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/services/system/DeviceFamilies.h"
#include "common/stream/jXDataStream.h"
#include "common/triggers/RoundSampleRate.h"
#include "core/data/CaptureLists.h"
#include "core/seams/ProgramClock.h"
#include "core/settings/Folders.h"
#include "core/settings/SystemConfig.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr std::chrono::milliseconds kWaitSlice{100};   // a wait re-checks its predicate at least this often
constexpr uint32_t kInfoTag = 0x96946217u;
constexpr qint64 kDeviceFullQuietMs = 5000;   // also a force stop's: no block for longer ends it
constexpr qint64 kStopLookQuietMs = 200;      // quiet enough for a user stop to ask the devices

// Copies the value out instead of casting the pointer, so any offset works whatever the alignment.
// The caller has to make sure that the block reaches sizeof(T) bytes past the offset.
template <typename T>
T get(const uint8_t *block, int offset)
{
    T v;
    std::memcpy(&v, block + offset, sizeof v);
    return v;
}

bool isLogicProtocol(uint32_t id) { return id == 850 || id == 860 || id == 0x210060E || id == 0x310060E; }

} // namespace

// ---- Construction ----------------------------------------------------------------------------

PACapture::PACapture(const int *slotList, int deviceCount, PAProtocolSession *session, QThread *captureThread,
                     int mode, PALoggerPage *logger, PAMonitorPage *monitor, PACaptureHost *host)
    : m_iMode(mode), m_pSession(session), m_pLogger(logger), m_pMonitor(monitor), m_pHost(host),
      m_pCaptureThread(captureThread)
{
    // The sign of the count marks the demo and its size is the number of devices: -2 means a demo
    // with up to two slots.
    m_fDemo = deviceCount < 0;
    const int wanted = std::min(std::abs(deviceCount), kSlotPlaces - 1);
    std::fill(std::begin(m_iSlots), std::end(m_iSlots), -1);
    // The list ends at the first negative slot, so {3, 5, -1} gives two devices. At most
    // kSlotPlaces - 1 places are filled, which leaves the last one at -1 as an end mark.
    for (int i = 0; slotList && i < wanted && slotList[i] >= 0; ++i) {
        m_iSlots[i] = slotList[i];
        m_iDevCount = i + 1;
    }
    m_dataFlowPriority = KernelVersionHasDigit5() ? QThread::NormalPriority : QThread::HighPriority;
    // The force-stop snapshot travels to the window's thread by value.
    qRegisterMetaType<QNP_FW_TRIG_INFO>("QNP_FW_TRIG_INFO");
    // Needs the mode and the device count set above, as they decide which files are opened. It
    // also creates the decode worker, which moves to its thread here; the thread itself is started
    // by process.
    if (OpenWorkFiles()) {
        PACaptureUI *ui = m_pCaptureUI.load();
        m_pDecodeThread = new QThread;
        ui->moveToThread(m_pDecodeThread);
        connect(m_pDecodeThread, &QThread::started, ui, &PACaptureUI::processReadAndUI);
        // The worker quits its thread itself as it finishes, and this worker deletes both once
        // the thread has ended: nothing is left queued for a thread that is gone.
        connect(ui, &PACaptureUI::finished, this, &PACapture::CaptutrUIStopped, Qt::DirectConnection);
    }
    if (PACaptureUI *ui = m_pCaptureUI.load()) {
        connect(ui, &PACaptureUI::sig_WaveProgress, this, &PACapture::OnWaveProgress);
        // A direct connection runs the slot on the decode worker's thread, where it does no more
        // than pass the signal on.
        connect(ui, &PACaptureUI::sig_SetTotalTimeStamp, this, &PACapture::onSetTotalTimeStamp, Qt::DirectConnection);
    }
}

PACapture::PACapture(PAProtocolSession *session, PADataModel *model1, CaptureLists *captureLists, PADataModel *model2)
    : m_pSession(session), m_pModel1(model1), m_pModel2(model2)
{
    std::fill(std::begin(m_iSlots), std::end(m_iSlots), -1);
    m_fileBuffer.resize(kChunkSize);
    if (m_pSession) {
        if (cPAFWData *fw = m_pSession->GetFwData(); fw && (model1 || model2)) {
            // With one model both locks are that model's own and the second store is null; with
            // two, each list has its own lock and store.
            PADataModel *m1 = model1 ? model1 : model2;
            fw->SetRecordLists(m1->TableLock(), (model2 ? model2 : m1)->TableLock(), m1->Store(),
                               model2 ? model2->Store() : nullptr);
        }
        m_pSession->PrepareDecode(model1 ? model1->Store() : nullptr, captureLists, nullptr,
                                  model2 ? model2->Store() : nullptr);
    }
    // The count starts at 3 and BeginFileDecode lowers it by one per call, so three calls pass 3,
    // 2 and 1 and the chunks after them are decoded with 0.
    m_iFileDecodeState = 3;
}

PACapture::~PACapture()
{
    // A thread that was never started has nothing to end. Otherwise the abort is set before the
    // wake, so the worker sees it as soon as it runs, and both the end of the thread and the
    // exited flag are awaited before anything it uses is deleted.
    if (m_pDecodeThread && m_fDecodeStarted) {
        m_decode->abort.store(true);
        m_decode->Wake();
        m_pDecodeThread->quit();
        m_pDecodeThread->wait();
        while (!m_decode->exited.load(std::memory_order_acquire))
            QThread::yieldCurrentThread();
    }
    // Deleted through m_pDecodeWorker, because CaptutrUIStopped has set m_pCaptureUI to null once
    // the worker finished. The control object goes with the worker, so m_decode must not be used
    // after this.
    delete m_pDecodeWorker;
    delete m_pDecodeThread;
    std::lock_guard<std::mutex> lock(m_filesLock);
    for (paFileShare *f : m_files)
        delete f;
    m_files.clear();
}

// ---- Work files --------------------------------------------------------------------------------

bool PACapture::OpenWorkFiles()
{
    paFileShareCommon *list[kSlotPlaces] = {};
    {
        std::lock_guard<std::mutex> lock(m_filesLock);
        const QString temp = TempFolder();
        // Only an analyser capture with two or more devices gets a file per device. In the other
        // cases there is one file, and RunCaptureLoop writes the blocks of every device to it.
        if (m_iMode == kAnalyser && m_iDevCount >= 2) {
            for (int i = 0; i < m_iDevCount; ++i)
                m_files.push_back(new paFileShare(temp + QStringLiteral("PAWorkfile%1.bin").arg(i)));
        } else if (m_iMode == kLogger) {
            m_files.push_back(new paFileShare(m_pLogger ? m_pLogger->PartFileName(false) : temp + QStringLiteral("PAWorkfile.tmp")));
        } else {
            m_files.push_back(new paFileShare(temp + QStringLiteral("PAWorkfile.bin")));
        }
        for (size_t i = 0; i < m_files.size() && i < size_t(kSlotPlaces); ++i)
            list[i] = m_files[i];
        m_strWorkFile = m_files.empty() ? QString() : m_files.front()->FileName();
    }
    // Every device the decode worker knows reads the single file when there is only one.
    paFileShareCommon *perDevice[kSlotPlaces] = {};
    for (int i = 0; i < std::max(m_iDevCount, 1); ++i)
        perDevice[i] = list[i] ? list[i] : nullptr;
    // The first call, from the constructor, creates the worker. A later one comes from a logger
    // split, where the worker keeps running and is only handed the new files.
    if (m_decode) {
        m_decode->SetFiles(perDevice, std::max(m_iDevCount, 1));
    } else {
        auto *ui = new PACaptureUI(m_iSlots, m_pSession, kChunkSize, perDevice, m_iMode);
        m_decode = ui->Control();
        m_pDecodeWorker = ui;
        m_pCaptureUI.store(ui);
    }
    return true;
}

void PACapture::deleteWorkFiles()
{
    // The worker has to let go of the files before they are deleted, or it would read through
    // dangling pointers.
    if (m_decode)
        m_decode->SetFiles(nullptr, 0);
    std::lock_guard<std::mutex> lock(m_filesLock);
    for (paFileShare *f : m_files)
        delete f;
    m_files.clear();
}

QString PACapture::WorkFileName() const
{
    // The name is kept when deleteWorkFiles removes the file, so this still answers with the last
    // one opened.
    std::lock_guard<std::mutex> lock(m_filesLock);
    return m_strWorkFile;
}

bool PACapture::reserveHeadArea()
{
    paFileShare *f = m_files.empty() ? nullptr : m_files.front();
    if (!f || !m_pLogger)
        return false;
    // This has to be the first write to a fresh part. FinishLoggerPart later puts the real head
    // over these zeros and relies on HeaderAreaSize giving the same length.
    const int64_t n = m_pLogger->HeaderAreaSize();
    std::vector<uint8_t> zeros(size_t(std::max<int64_t>(n, 0)), 0);
    f->Write(zeros.data(), n);
    f->Read(zeros.data(), n);   // the read position skips the head area
    return true;
}

bool PACapture::FinishLoggerPart()
{
    paFileShare *f = m_files.empty() ? nullptr : m_files.front();
    if (!f || !m_pLogger)
        return false;
    // The final size and the end time are handed to the logger before FillHeaderArea builds the
    // head.
    m_pLogger->SetFileSize(f->WritePos());
    m_pLogger->StampEnd();
    const int64_t n = m_pLogger->HeaderAreaSize();
    std::vector<uint8_t> head(size_t(std::max<int64_t>(n, 0)), 0);
    m_pLogger->FillHeaderArea(head.data());
    if (f->WritePos() <= n) {
        // Only the reserved head: the part received no data and is not kept.
        f->Truncate();
        return f->FinishAs(m_pLogger->FinishPartName());
    }
    f->Seek(0);
    f->WriteAt(0, head.data(), n);
    // The head now replaces the zeros at the start of the file, and the read position is set
    // behind it so that a reader begins with captured data.
    f->SetReadPos(n);
    return f->FinishAs(m_pLogger->FinishPartName());
}

// ---- Control --------------------------------------------------------------------------------------

void PACapture::setCapturePriority(QThread::Priority p)
{
    // The exchange returns the previous wish, so the loops may ask for the same priority on every
    // pass without reaching the thread again.
    if (m_capturePriority.exchange(int(p)) != int(p) && m_pCaptureThread && m_pCaptureThread->isRunning())
        m_pCaptureThread->setPriority(p);
}

void PACapture::setDecodePriority(QThread::Priority p)
{
    if (m_decodePriority.exchange(int(p)) != int(p) && m_pDecodeThread && m_pDecodeThread->isRunning())
        m_pDecodeThread->setPriority(p);
}

// The decode worker exists until its loop has ended (CaptutrUIStopped follows a moment later).
bool PACapture::decodeWorkerAlive() const
{
    return m_pCaptureUI.load() != nullptr && !(m_decode && m_decode->finished.load());
}

bool PACapture::HasDecodeWorker() const { return decodeWorkerAlive(); }

void PACapture::setDecodeStop(int idleSleepMs)
{
    if (!m_decode)
        return;
    // The sleep time is stored before the flag, so a worker that sees the stop also finds the
    // sleep time meant for it. The wake comes last, or it could go back to sleep without having
    // seen either.
    m_decode->idleSleepMs.store(idleSleepMs);
    m_decode->stop.store(true);
    m_decode->Wake();
}

void PACapture::setDecodeEndOfData(int idleSleepMs)
{
    if (!m_decode)
        return;
    m_decode->idleSleepMs.store(idleSleepMs);
    m_decode->endOfData.store(true);
    m_decode->Wake();
}

void PACapture::Stop(bool fDevFull)
{
    setCapturePriority(QThread::LowestPriority);
    programClock().sleepMs(100);
    m_fDevFullStop.store(fDevFull);
    // The time is stored before the force-stop flag is raised, because the capture loop measures
    // its quiet time from it as soon as it sees the flag.
    if (!fDevFull)
        m_i64ForceStopAtMs.store(programClock().elapsedMs());
    // The two kinds of stop exclude each other: a full device sets only the device-full flag, a
    // user's stop only this one.
    m_fForceStop.store(!fDevFull);
    // In monitor mode the decode worker is left alone, since the stop only ends the wait there and
    // the transfer from the device's memory still follows.
    if (m_iMode != kMonitor) {
        setModelsLive(false);
        setDecodeStop(5);
    }
    // Taking the lock before notifying closes the gap in which a waiting thread has tested the
    // flags but is not asleep yet.
    std::unique_lock<std::mutex> lock(m_pauseLock);
    m_pauseChanged.notify_all();
}

void PACapture::StopAfterDrain()
{
    // The capture loop does not leave at once on this flag. It goes on reading until an empty read
    // finds its drain conditions met, or the decode worker gone.
    m_fStopAfterDrain.store(true);
    setModelsLive(false);
    setDecodeStop(5);
    std::unique_lock<std::mutex> lock(m_pauseLock);
    m_pauseChanged.notify_all();
}

void PACapture::StopDecode()
{
    setModelsLive(false);
    setDecodeStop(m_decode ? m_decode->idleSleepMs.load() : 0);
}

void PACapture::EndMonitorWait()
{
    std::unique_lock<std::mutex> lock(m_pauseLock);
    // Unlike the pause request, which process sets just before the monitor loop, this flag is
    // never cleared here or there, so a call that comes before the loop starts still ends the
    // wait.
    m_fWaitEnded.store(true);
    m_fPauseRequest.store(false);
    m_pauseChanged.notify_all();
    // The loop clears m_fPaused as the transfer begins, so the caller normally returns at that
    // point. A loop that ends without a transfer releases it as well.
    while (m_fPaused.load() && !m_fLoopEnded.load())
        m_pauseChanged.wait_for(lock, kWaitSlice);
}

void PACapture::SetRecordLimit(int n)
{
    if (m_decode)
        m_decode->recordLimit.store(n);
}

void PACapture::AttachModels(PADataModel *model1, PADataModel *model2, CaptureLists *captureLists,
                             CaptureSummary *summaryLists)
{
    m_pModel1 = model1;
    m_pModel2 = model2;
    m_fCaptureLists = captureLists != nullptr;
    // The worker takes the models only until process has started it; a later call changes this
    // object's own pointers and nothing in the running decode.
    if (PACaptureUI *ui = m_pCaptureUI.load(); ui && !m_fDecodeStarted)
        ui->AttachModels(model1, model2, captureLists, summaryLists);
}

void PACapture::SetLoggerBudget(int64_t kib) { m_i64LoggerBudgetKiB.store(kib); }

void PACapture::SetDeviceFull(bool fDevFull) { m_fDevFullStop.store(fDevFull); }

// ---- Queries --------------------------------------------------------------------------------------

int PACapture::BufferFillPercent(bool *running)
{
    if (!running || !*running)
        return 0;
    std::lock_guard<std::mutex> lock(m_filesLock);
    if (m_files.empty())
        return 0;
    const int64_t w = m_files.front()->WritePos(), r = m_files.front()->ReadPos();
    if (w == 0)
        return 0;
    // After a logger stop the percentage is the share of the device memory still to arrive. With a
    // stop size s of 1000 MiB, a memory M of 400 MiB and w at 1100 MiB written, it is (1000 + 400
    // - 1100) * 100 / 400 = 75, and it reaches 0 at 1400 MiB.
    if (m_iMode == kLogger && m_pLogger && m_pLogger->StopFlag()) {
        const int64_t s = m_pLogger->StopFileSize();
        if (s != -1) {
            const int64_t M = m_i64DeviceMemoryMiB.load() * 1048576;
            return M > 0 ? int((s + M - w) * 100 / M) : 0;
        }
    }
    // The part of the file not read yet: 1000 bytes written and 750 read give 25.
    return r < w ? int((w - r) * 100 / w) : 0;
}

int PACapture::SummaryProgress() const { return decodeWorkerAlive() ? PACaptureUI::SummaryProgress() : 0; }

bool PACapture::IsMonitorTransferring() const { return m_iMode == kMonitor && m_iMonitorPhase.load() != 4; }

QString PACapture::PhaseText() const
{
    static const QString texts[4] = {tr("Waiting..."), tr("Data Processing..."), tr("Data Transferring..."),
                                     tr("Data Processing...")};
    const int phase = m_iMonitorPhase.load();
    // Phase 4, set when the monitor loop has ended, has no text and gives an empty string.
    return phase >= 0 && phase < 4 ? texts[phase] : QString();
}

// Without a live worker the answer is true, so a caller polling for idle does not wait for a
// worker that has ended.
bool PACapture::DecodeIdle() const { return !decodeWorkerAlive() || !m_decode || m_decode->noSamples.load(); }

bool PACapture::DecodeDataEnded() const { return !decodeWorkerAlive() || !m_decode || m_decode->endOfData.load(); }

// ---- Slots --------------------------------------------------------------------------------------

void PACapture::CaptutrUIStopped() { m_pCaptureUI.store(nullptr); }

void PACapture::OnWaveProgress(int) {}

void PACapture::onSetTotalTimeStamp(quint64 ui64Time) { emit sig_SetTotalTimeStamp(ui64Time); }

void PACapture::OnPauseState()
{
    {
        std::unique_lock<std::mutex> lock(m_pauseLock);
        // Each call flips the state. When pausing, it blocks until the capture loop has reached
        // pausePoint or ended, so the decode worker is paused only after the writing has stopped;
        // resuming does not wait.
        const bool pausing = !m_fPauseRequest.load();
        m_fPauseRequest.store(pausing);
        m_pauseChanged.notify_all();
        while (pausing && !m_fPaused.load() && !m_fLoopEnded.load())
            m_pauseChanged.wait_for(lock, kWaitSlice);
    }
    OnPauseUIState();
}

void PACapture::OnPauseUIState()
{
    if (decodeWorkerAlive() && m_decode)
        m_decode->TogglePause();
}

void PACapture::pausePoint()
{
    // Looked at without the lock, as this runs on each pass of the capture loop and a pause is
    // rare.
    if (!m_fPauseRequest.load())
        return;
    std::unique_lock<std::mutex> lock(m_pauseLock);
    // Reported under the lock, which is what OnPauseState waits for before it goes on.
    m_fPaused.store(true);
    m_pauseChanged.notify_all();
    // A stop ends the pause as well: a paused loop must never outlive the capture.
    while (m_fPauseRequest.load() && !m_fForceStop.load() && !m_fDevFullStop.load() && !m_fStopAfterDrain.load())
        m_pauseChanged.wait_for(lock, kWaitSlice);
    m_fPaused.store(false);
    m_pauseChanged.notify_all();
}

void PACapture::stampModels(bool markTime)
{
    // Read once, here, so both models get the moment of the call rather than the moment at which
    // the GUI thread comes to it.
    const QDateTime now = programClock().currentDateTime();
    // The models belong to the GUI thread: the stamps are queued to it, never waited for.
    for (PADataModel *m : {m_pModel1, m_pModel2}) {
        if (!m)
            continue;
        if (markTime)
            QMetaObject::invokeMethod(m, [m, now] { m->SetMarkTime(now); }, Qt::AutoConnection);
        else
            QMetaObject::invokeMethod(m, [m, now] { m->SetStartTime(now); }, Qt::AutoConnection);
    }
}

void PACapture::setModelsLive(bool on)
{
    for (PADataModel *m : {m_pModel1, m_pModel2})
        if (m)
            QMetaObject::invokeMethod(m, [m, on] { m->SetUpdatesEnabled(on); }, Qt::AutoConnection);
}

void PACapture::readTrigInfo(int slot, QNP_FW_TRIG_INFO &info)
{
    // The result of the call is not looked at, so the block is cleared first: a call that writes
    // nothing leaves zeros, not the status of an earlier read.
    std::memset(info.bytes, 0, sizeof info.bytes);
    AnalyserPort::paGetInfo(slot, 12, info.bytes);
}

bool PACapture::devicesHandedOverAll()
{
    // One device with an invalid status, or with a read position that differs from its write
    // position, is enough for a no.
    for (int i = 0; i < m_iDevCount; ++i) {
        QNP_FW_TRIG_INFO info;
        readTrigInfo(m_iSlots[i], info);
        if (!info.valid() || info.writePosition() != info.readPosition())
            return false;
    }
    return true;
}

void PACapture::waitDecodeFinished()
{
    if (!m_decode)
        return;
    // There is no time limit: process must not delete the work files while the worker may still
    // read them.
    std::unique_lock<std::mutex> lock(m_decode->mutex);
    while (!m_decode->finished.load())
        m_decode->changed.wait_for(lock, kWaitSlice);
}

// ---- The capture ---------------------------------------------------------------------------------

void PACapture::setUp(int s, const uint8_t *param, const uint8_t *block, int blockLength, bool schmitt)
{
    // The settings sit at fixed byte offsets of the parameter block. The furthest read is the last
    // threshold, at 360 + 4 * 7, so the block must hold at least 392 bytes.
    ProgramClock &clock = programClock();
    const uint32_t id = get<uint32_t>(param, 4);
    AnalyserPort::paSetSchmittEnable(s, schmitt);
    AnalyserPort::paSetGlitchFilter(s, nullptr, 0, 0);
    const uint64_t rate = get<uint64_t>(param, 16);
    m_u64SampleRate.store(rate);
    AnalyserPort::paSetSampleRate(s, rate);
    if (schmitt) {
        for (int i = 0; i < 8; ++i)
            AnalyserPort::paSetLAThresholdEx(s, get<int32_t>(param, 360 + 4 * i), i);
    } else {
        // Two thresholds serve four groups in the order a, b, a, a. Values from 10000 up are moved
        // by 90000, so 10500 is sent as 100500 while 9000 goes out unchanged.
        const int32_t a = get<uint16_t>(param, 10), b = get<uint16_t>(param, 12);
        const int32_t groups[4] = {a, b, a, a};
        for (int i = 0; i < 4; ++i)
            AnalyserPort::paSetLAThresholdEx(s, groups[i] >= 10000 ? groups[i] + 90000 : groups[i], i);
    }
    AnalyserPort::paSetPassCnt(s, 0);
    AnalyserPort::paSetTrigDelay(s, 0);
    AnalyserPort::paSendCmd(s, 6, nullptr, 0);
    clock.sleepMs(100);
    AnalyserPort::paEnableExtPin(s, 0);

    const uint8_t options = param[56];
    uint64_t mask = get<uint64_t>(param, 32);
    if (isLogicProtocol(id))
        mask = ~uint64_t(0);
    else if ((options & 1) && rate >= 2000000000ull)
        mask >>= 4;
    else
        mask = ((mask >> 36) << 32) | (mask & 0xFFFFFFFFull);
    AnalyserPort::paSetChMaskLo(s, mask);
    AnalyserPort::paSetChMaskHi(s, 0);

    AnalyserPort::paSetDDRParam(s, 0, param[48] & 0xF);
    // One byte packs two settings, the low half for index 2 and the high half for index 3: 0x52
    // sends 2 and 5.
    AnalyserPort::paSetDDRParam(s, 2, param[49] & 0xF);
    AnalyserPort::paSetDDRParam(s, 3, param[49] >> 4);

    int32_t fan = FanControlLevel();
    AnalyserPort::paSetInfo(s, 4114, &fan);
    AnalyserPort::paSetDDRParam(s, 3, 0);
    if (m_pHost)
        m_pHost->ReadStatusItem19(s);

    const uint64_t clockRate = uint64_t(jx::triggers::RoundSampleRate(int64_t(rate)));
    const uint64_t ratio = clockRate ? rate / clockRate : 0;
    const bool option = m_pHost && m_pHost->RateOptionSupported(id, rate, param[15]);
    // Starts at 4, or 5 with the option, and drops by one for each doubling needed to reach the
    // ratio. A ratio of 1 keeps 4, 4 gives 2, and 3 is rounded up to the same 2. A clock rate of 0
    // makes the ratio 0 and changes nothing.
    int w = option ? 5 : 4;
    for (uint64_t v = 1; v < ratio; v <<= 1)
        --w;
    AnalyserPort::paSetDDRParam(s, 2, w);

    const bool include = param[28] != 0;
    AnalyserPort::paEnablePureLAMode(s, include);
    AnalyserPort::paEnableLAMode(s, isLogicProtocol(id) ? include : false);
    AnalyserPort::paEnableNoPAMode(s, 0);
    AnalyserPort::paSetVoltDetect(s, (options >> 1) & 1);
    AnalyserPort::paSetFreqOut(s, (options >> 2) & 1);
    AnalyserPort::paSetTrigIn(s, (options >> 7) & 1);
    AnalyserPort::paSetStateMode(s, 1, 3);
    AnalyserPort::paSetStateMode(s, 0, 2);
    if (id == 2000 || id == 0x210044C) {
        AnalyserPort::paSetPassCnt(s, 0xFF0001);
        AnalyserPort::paSetDDRParam(s, 4, 32);
    }
    AnalyserPort::paSetBlockSize(s, 4096);
    AnalyserPort::paSetTimeOutValue(s, 0);
    AnalyserPort::paSetPassCnt(s, 0);
    // The host may adapt the tuning block to the sample rate; without a host the 180 bytes from
    // offset 60 are sent as they stand.
    if (param[57]) {
        uint8_t tuning[180];
        if (m_pHost)
            m_pHost->AdjustTuningBlock(tuning, param + 60, rate, true, options & 1);
        else
            std::memcpy(tuning, param + 60, sizeof tuning);
        AnalyserPort::paTuningParam(s, 0, tuning);
    }
    AnalyserPort::paSetWatchDog(s, 0);
    if (m_iMode == kMonitor) {
        AnalyserPort::paSetDDRParam(s, 0, 0);
        AnalyserPort::paSetPassCnt(s, 0);
        AnalyserPort::laSetTrigState(s, 1);
        // NoTrigger has been settled by process before the devices are set up. Without it, a
        // monitor that does not wait for a trigger gets the fixed position 99 and the others their
        // own.
        if (m_pMonitor && m_pMonitor->NoTrigger()) {
            AnalyserPort::paSetDDRParam(s, 0, 1);
            AnalyserPort::laSetTrigState(s, 0);
        } else {
            const int memory = m_pMonitor ? m_pMonitor->MemoryMiB() : 0;
            const int position = m_pMonitor && m_pMonitor->WaitsForTrigger() ? m_pMonitor->TriggerPosition() : 99;
            AnalyserPort::laSetTrigPos(s, memory, position, 0);
        }
        m_iMonitorProgress.store(0);
    } else {
        AnalyserPort::laSetTrigState(s, 0);
    }
    // The configuration block is sent after all the settings. It is null with length 0 when the
    // module left the mode word in place.
    AnalyserPort::paSendCmd(s, 1, block, blockLength);
}

void PACapture::process()
{
    if (m_pDecodeThread) {
        // Set before the thread starts, because from here on the destructor has to stop the thread
        // and AttachModels has to leave the worker alone.
        m_fDecodeStarted = true;
        m_pDecodeThread->start(QThread::InheritPriority);
        QThread::yieldCurrentThread();
        // The priority is set after the start, since setDecodePriority passes it on only to a
        // running thread.
        setDecodePriority(QThread::LowPriority);
    }
    QCoreApplication::processEvents();

    int32_t info[64] = {};
    if (m_iDevCount > 0 && AnalyserPort::paGetInfo(m_iSlots[0], 8, info))
        m_i64DeviceMemoryMiB.store(info[0]);
    // The stop flags start clear; one set before this point (a stop asked for while the
    // thread was starting) is kept, so that the capture still ends.

    // The module replaces the pointer to the mode word by its new block.
    alignas(8) uint8_t modeWord[64] = {};
    const bool waitTrigger = m_iMode == kMonitor && m_pMonitor && m_pMonitor->WaitsForTrigger();
    const uint32_t word = m_iMode != kMonitor ? kModeWordStream : waitTrigger ? kModeWordMonitorTrigger : kModeWordMonitorStop;
    std::memcpy(modeWord, &word, 4);
    uint8_t *block = modeWord;
    const int result = m_pSession ? m_pSession->GetFwConfig(&block) : 0;
    if (m_pMonitor) {
        m_pMonitor->SetNoTrigger(false);
        // A negative length tells that the module found no trigger to wait for, and its size is
        // still the length: -512 means 512 bytes and no trigger. This has to be known before
        // setUp, which programs the trigger from it.
        if (waitTrigger && result < 0)
            m_pMonitor->SetNoTrigger(true);
    }
    const int blockLength = result < 0 ? -result : result;

    // Cleared first, so without a session every option byte reads as off.
    std::vector<uint8_t> param(kParamBlockSize, 0);
    if (m_pSession)
        m_pSession->GetParamBlock(param.data(), kParamBlockSize);
    const bool schmitt = param[357] != 0;
    for (int i = 0; i < m_iDevCount; ++i)
        setUp(m_iSlots[i], param.data(), block == modeWord ? nullptr : block, block == modeWord ? 0 : blockLength,
              schmitt);
    // The same block went to each device, so it is released only after the last one, and only when
    // the module put its own in place of the local mode word.
    if (block != modeWord)
        delete[] block;
    const int64_t q = m_iMode == kLogger ? m_i64LoggerBudgetKiB.load() / 4096 : 8;
    // Outside logger mode the queue is 8 * 4096 = 32768 bytes. The product is formed in 64 bits
    // and capped before it is narrowed to 32.
    const int32_t queueBytes = int32_t(std::min<int64_t>(q * 4096, std::numeric_limits<int32_t>::max()));

    stampModels(false);
    setModelsLive(m_iMode == kAnalyser);
    for (int i = 0; i < m_iDevCount; ++i) {
        if (m_iMode == kMonitor) {
            AnalyserPort::laRun(m_iSlots[i]);
            LA_FW_INFO fw;
            AnalyserPort::readFirmwareInfo(m_iSlots[i], fw);
        } else {
            AnalyserPort::paInitReadQueue(m_iSlots[i], 4096, queueBytes);
        }
    }
    emit sigUpdateSampleRate(m_u64SampleRate.load());
    emit SetRunning();
    // Cleared just before the loop starts, so a pause asked for during the set-up is dropped,
    // unlike a stop.
    m_fPauseRequest.store(false);
    m_fPaused.store(false);

    if (m_iMode == kAnalyser) {
        RunCaptureLoop(true);
    } else if (m_iMode == kLogger) {
        // TogglePause flips the state, so this pauses a worker that was running: a logger capture
        // records first, and decoding waits until it is resumed.
        if (decodeWorkerAlive())
            m_decode->TogglePause();
        setCapturePriority(QThread::LowPriority);
        if (m_pLogger)
            m_pLogger->SignalRun(true);
        // Comes before the loop, as its first block has to land behind the head area.
        reserveHeadArea();
        stampModels(true);
        RunCaptureLoop(true);
    } else {
        setCapturePriority(QThread::NormalPriority);
        if (m_pMonitor) {
            m_pMonitor->SetStatus(0);
            m_pMonitor->SignalRun(true);
        }
        if (decodeWorkerAlive())
            m_decode->TogglePause();
        // In monitor mode a set request means that the loop is waiting; clearing it, by
        // EndMonitorWait or by the loop itself, starts the transfer.
        m_fPauseRequest.store(true);
        RunMonitorLoop();
    }
    {
        std::unique_lock<std::mutex> lock(m_pauseLock);
        // Releases callers still blocked in OnPauseState or EndMonitorWait, which would otherwise
        // wait for a pause state that no loop changes any more.
        m_fLoopEnded.store(true);
        m_fPaused.store(false);
        m_pauseChanged.notify_all();
    }

    setCapturePriority(QThread::LowestPriority);
    if (decodeWorkerAlive()) {
        if (m_pLogger)
            m_pLogger->ClearStopFileSize();
        const bool paused = m_decode->paused.load() || m_decode->pauseRequest.load();
        if (paused && m_iMode == kLogger) {
            // A logger whose decoding is still paused is not decoded now. The abort is set before
            // the toggle, so the resumed worker ends instead of working through the whole file.
            m_decode->abort.store(true);
            m_decode->TogglePause();
        } else {
            setDecodePriority(m_dataFlowPriority);
            // The capture is over: whatever ended it, a paused decode worker goes on, and it
            // drains and ends.
            if (m_decode->pauseRequest.load())
                m_decode->TogglePause();
            if (m_iMode != kMonitor && !m_decode->stop.load())
                setDecodeStop(m_decode->idleSleepMs.load());
        }
    }
    // Even an aborted decode worker is waited for: the work files go next.
    waitDecodeFinished();
    // The stop methods switched the models' updates off; they come back on only after the decode
    // has ended.
    if (m_fCaptureLists)
        setModelsLive(true);
    // Runs after the worker has finished and before deleteWorkFiles, while the file object still
    // exists.
    if (m_iMode == kLogger)
        FinishLoggerPart();

    m_fForceStop.store(false);
    QCoreApplication::processEvents();
    emit ClearRunning();
    deleteWorkFiles();
    for (int i = 0; i < m_iDevCount; ++i)
        AnalyserPort::paSetWatchDog(m_iSlots[i], 1);
    emit finished();
    // When called directly on the application's main thread this must not quit, as that would end
    // the main event loop.
    if (QThread *t = QThread::currentThread(); t != QCoreApplication::instance()->thread())
        t->quit();
}

void PACapture::RunCaptureLoop(bool fReadData)
{
    ProgramClock &clock = programClock();
    // -1 means that no block has come yet; the quiet-time tests below depend on telling that from
    // time 0.
    qint64 lastData = -1;
    bool seenData = false;
    QNP_FW_TRIG_INFO snapshot;
    bool snapshotTaken = false, forceHandled = false, stopLooked = false;
    // Without a device no read would ever come back empty to end the loop.
    bool leave = m_iDevCount == 0;
    while (fReadData && !leave) {
        pausePoint();
        bool anyData = false;
        for (int i = 0; i < m_iDevCount && !leave; ++i) {
            const int s = m_iSlots[i];
            uint8_t *data = nullptr;
            int32_t length = 0;
            AnalyserPort::paReadQueueData(s, &data, &length);
            if (length > 0 && data) {
                anyData = true;
                lastData = clock.elapsedMs();
                const bool alive = decodeWorkerAlive();
                // The drain takes two steps: a block must arrive while the device fill is set but
                // not yet read to its end, and a later empty read must find it done. The first
                // step is remembered in seenData.
                if (m_fStopAfterDrain.load()) {
                    if (!alive || (m_decode->deviceFill.load() && !m_decode->ReadDeviceFill()))
                        seenData = true;
                }
                if (alive) {
                    // Priorities follow the data: a block lifts the capture thread so that the
                    // device queue is emptied in time, and an empty read further down lowers it
                    // and gives the decode worker its turn.
                    if (!m_decode->paused.load() && m_capturePriority.load() != int(m_dataFlowPriority)) {
                        setCapturePriority(m_dataFlowPriority);
                        setDecodePriority(QThread::NormalPriority);
                    }
                    if (m_iMode == kLogger) {
                        if (!m_files.empty()) {
                            paFileShare *f = m_files.front();
                            f->Write(data, length);
                            m_i64LoggedBytes.fetch_add(length);
                            if (m_pLogger) {
                                m_pLogger->SetFileSize(f->WritePos());
                                // The order matters here: the old part gets its head and name, the
                                // worker lets go of the file, a new one is opened, and its head
                                // area is reserved before the next block is written.
                                if (m_pLogger->SplitDue()) {
                                    FinishLoggerPart();
                                    deleteWorkFiles();
                                    // A part that could not be kept is gone; the capture goes on
                                    // into a fresh part either way, never into the removed one.
                                    OpenWorkFiles();
                                    reserveHeadArea();
                                }
                            }
                        }
                    } else if (size_t(i) < m_files.size()) {
                        m_files[size_t(i)]->Write(data, length);
                    } else if (!m_files.empty()) {
                        m_files.front()->Write(data, length);
                    }
                }
                // A user's stop is handed over once, with the first block that follows it. The
                // snapshot taken before the device is told anything fixes how far the data to keep
                // reaches.
                if (m_fForceStop.load() && !forceHandled) {
                    readTrigInfo(s, snapshot);
                    snapshotTaken = true;
                    stampModels(true);
                    AnalyserPort::laSetTrigState(s, 1);
                    AnalyserPort::paRun(s);
                    emit sig_SetCaptureForceStop(snapshot);
                    forceHandled = true;
                    QCoreApplication::processEvents();
                }
                if (snapshotTaken) {
                    QNP_FW_TRIG_INFO now;
                    readTrigInfo(s, now);
                    const int w = snapshot.writePosition(), r = snapshot.readPosition(), r2 = now.readPosition();
                    // The positions run round a ring. With w = 500 and r = 300 all is delivered
                    // once r2 reaches 500. With w = 100 and r = 900 the data wraps: r2 = 950 is
                    // still short, 100 is done.
                    const bool delivered = r <= w ? r2 >= w : r2 <= w;
                    if (delivered) {
                        AnalyserPort::paStop(s);
                        // Unlike leave, this lets the pass go on to the remaining devices before
                        // the loop ends.
                        fReadData = false;
                    }
                }
            } else {
                if (m_fDevFullStop.load()) {
                    QNP_FW_TRIG_INFO info;
                    readTrigInfo(s, info);
                    const uint32_t halted = QNP_FW_TRIG_INFO::kMemoryFull | QNP_FW_TRIG_INFO::kHalted;
                    // Both flags have to be set. Then either everything written has been read, or
                    // no block has come for over five seconds since the last one; a capture
                    // without any block can end here only by the first way.
                    if ((info.flags() & halted) == halted &&
                        (info.writePosition() == info.readPosition() ||
                         (lastData >= 0 && clock.elapsedMs() - lastData > kDeviceFullQuietMs))) {
                        leave = true;
                        break;
                    }
                }
                // A demo or a lost device has no last blocks to hand over, so the stop takes
                // effect at once.
                if (m_fForceStop.load() && (m_fDemo || m_fDeviceLost.load())) {
                    leave = true;
                    break;
                }
                // A user stop that no block has followed, from devices that have gone quiet (a
                // stream that flows brings its next block far sooner, and hands the stop over
                // with it): their last status says whether they still hold anything for the PC.
                // When each has handed over all it wrote, there is nothing to drain and the
                // capture ends now; else the drain waits for their blocks, or for the quiet time
                // below.
                if (m_fForceStop.load() && !forceHandled && !stopLooked &&
                    (lastData < 0 || clock.elapsedMs() - lastData > kStopLookQuietMs)) {
                    stopLooked = true;
                    if (devicesHandedOverAll()) {
                        leave = true;
                        break;
                    }
                }
                // The stop's hand-over rides on the device's blocks: a device that sends none for
                // longer than the quiet time after the stop (or after its last block) has
                // nothing left to drain, and the loop ends.
                if (m_fForceStop.load()) {
                    // Counts from the later of the two: with the stop at 10000 ms and a last block
                    // at 12000 ms, the loop ends at the first empty read after 17000 ms.
                    const qint64 since = std::max<qint64>(m_i64ForceStopAtMs.load(), lastData);
                    if (since >= 0 && clock.elapsedMs() - since > kDeviceFullQuietMs) {
                        leave = true;
                        break;
                    }
                }
                const bool alive = decodeWorkerAlive();
                if (m_fStopAfterDrain.load() && (!alive || (m_decode->ReadDeviceFill() && seenData))) {
                    leave = true;
                    break;
                }
                // Once the decode worker is gone nobody reads the files, so there is no point in
                // filling them.
                if (!alive) {
                    leave = true;
                    break;
                }
                if (!m_decode->paused.load() && !m_fDevFullStop.load() &&
                    m_capturePriority.load() != int(QThread::LowPriority)) {
                    setCapturePriority(QThread::LowPriority);
                    setDecodePriority(m_dataFlowPriority);
                }
            }
        }
        // A dry pass gives the processor away: priorities steer nothing here, and the queue's
        // reading thread needs it.
        if (!anyData && !leave)
            QThread::yieldCurrentThread();
    }
    stampModels(true);
    // Told after the last write, whichever way the loop ended, so the worker finishes what is in
    // the files and does not wait for more.
    setDecodeEndOfData(0);
    for (int i = 0; i < m_iDevCount; ++i) {
        AnalyserPort::paStop(m_iSlots[i]);
        AnalyserPort::paCloseReadQueue(m_iSlots[i]);
    }
}

void PACapture::RunMonitorLoop()
{
    ProgramClock &clock = programClock();
    // The monitor works with the first device only.
    const int s = m_iSlots[0];
    if (m_iDevCount == 0) {
        RunMonitorLoopEndProc();
        return;
    }
    const int64_t m = m_pMonitor ? m_pMonitor->MemoryMiB() : 0;
    const int64_t M = m * 1048576;
    m_iMonitorPhase.store(0);
    m_iMonitorProgress.store(0);
    {
        std::unique_lock<std::mutex> lock(m_pauseLock);
        m_fPaused.store(true);   // the loop counts as waiting
        m_pauseChanged.notify_all();
    }
    auto aborted = [this] { return !decodeWorkerAlive() || m_decode->abort.load(); };
    // A stop that did not end the wait first ends it now.
    auto keepWaiting = [this] {
        return m_fPauseRequest.load() && !m_fWaitEnded.load() && !m_fForceStop.load() && !m_fDevFullStop.load();
    };
    auto percentOf = [M](int64_t amount) -> int {
        if (M <= 0)
            return 0;
        // The amount counts units of 64 bytes and x is in hundredths of a percent. With 1 GiB of
        // memory an amount of 8388608 gives x = 5000 and 50 percent. An x from 1 to 94 would come
        // out as 0 and is shown as 1, so a started fill is visible.
        const int64_t x = amount * 64 * 10000 / M;
        int64_t p = (x + 5) / 100;
        if (x >= 1 && p == 0)
            p = 1;
        return int(p);
    };
    LA_FW_INFO fw;
    std::memset(fw.bytes, 0, sizeof fw.bytes);
    auto amountOf = [&fw] { return int64_t(get<uint32_t>(fw.bytes, 40)); };
    auto complete = [&fw] { return (fw.bytes[48] & 1) != 0; };
    const bool waitTrigger = m_pMonitor && m_pMonitor->WaitsForTrigger();
    while (keepWaiting() && !aborted()) {
        AnalyserPort::readFirmwareInfo(s, fw);
        const int w = get<uint16_t>(fw.bytes, 44), r = get<uint16_t>(fw.bytes, 46);
        if (m_pMonitor)
            m_pMonitor->SetWritePosition(w);
        int p = percentOf(amountOf());
        // Without a trigger to wait for, this branch never ends the wait itself: a full memory
        // only shows 100, and the loop runs until keepWaiting or aborted ends it.
        if (!waitTrigger) {
            if (m_pMonitor)
                m_pMonitor->SetStatus(w ? 2 : 1);
            m_iMonitorProgress.store(complete() ? 100 : p);
            if (m_pMonitor)
                m_pMonitor->SetProgress(m_iMonitorProgress.load());
            QThread::yieldCurrentThread();
            continue;
        }
        const bool noTrigger = m_pMonitor && m_pMonitor->NoTrigger();
        bool full = false;
        if (noTrigger) {
            clock.sleepMs(0);
            const int64_t bytes = m_pMonitor ? m_pMonitor->DeviceMemoryBytes() : 0;
            // The fill is worked out from the positions, which span 65536 steps, and scaled by how
            // many times the memory in use fits into the device's: half the span is 50 percent,
            // and a factor of 2 makes it 100, which counts as full.
            p = M > 0 ? int(int64_t((w - r) * 100 / 65536) * (bytes / M)) : 0;
            full = p >= 99;
        } else {
            clock.sleepMs(500);
        }
        if (complete() || full) {
            if (m_pMonitor) {
                m_pMonitor->SetStatus(5);
                m_pMonitor->SignalRun(false);
            }
            m_fPauseRequest.store(false);
            break;
        }
        if (m_pMonitor)
            m_pMonitor->SetStatus(noTrigger ? 2 : (get<uint32_t>(fw.bytes, 56) & 0x40000) ? 3 : 4);
        m_iMonitorProgress.store(p);
        if (m_pMonitor)
            m_pMonitor->SetProgress(p);
    }
    if (aborted()) {
        RunMonitorLoopEndProc();
        return;
    }
    setCapturePriority(m_dataFlowPriority);
    // Taken from the last status of the wait, before the polling below overwrites fw. It is one of
    // the two limits that end the transfer.
    const int64_t expected = amountOf() * 64;
    m_iMonitorPhase.store(1);
    AnalyserPort::laSetTrigState(s, 1);
    AnalyserPort::laRun(s);
    stampModels(true);
    for (;;) {
        AnalyserPort::readFirmwareInfo(s, fw);
        // A stop ends only this polling, and what the memory holds is still transferred; an abort
        // skips the transfer.
        if (complete() || aborted() || m_fForceStop.load() || m_fDevFullStop.load())
            break;
        if (M > 0) {
            const int64_t x = amountOf() * 640000 / M;
            int64_t p = (x + 5) / 100;
            if (x >= 1 && p == 0)
                p = 1;
            m_iMonitorProgress.store(int(p));
        }
        clock.sleepMs(10);
    }
    if (aborted()) {
        RunMonitorLoopEndProc();
        return;
    }
    clock.sleepMs(100);

    std::vector<uint8_t> buffer(kChunkSize);
    const int64_t limit = M;
    m_iMonitorPhase.store(2);
    {
        std::unique_lock<std::mutex> lock(m_pauseLock);
        // This is the change that lets EndMonitorWait return to its caller.
        m_fPaused.store(false);
        m_pauseChanged.notify_all();
    }
    paFileShare *f = m_files.empty() ? nullptr : m_files.front();
    int64_t total = 0;
    bool first = true;
    int32_t n = 0;
    do {
        n = AnalyserPort::laRead(s, buffer.data(), kChunkSize);
        if (n <= 0)
            break;
        int32_t skip = 0;
        if (first) {
            // The first block may begin with a device information header, in either half of
            // its first 1024 bytes; it is tested only where the block has the bytes.
            if (n >= 4 && get<uint32_t>(buffer.data(), 0) == kInfoTag)
                skip = 1024;
            else if (n >= 516 && get<uint32_t>(buffer.data(), 512) == kInfoTag)
                skip = 1536;
            // A block shorter than its header is skipped whole: 600 bytes with the tag at 512
            // would skip 1536, which is cut to 600, so nothing is written.
            skip = std::min(skip, n);
            first = false;
        }
        // The total counts bytes written to the file, without the skipped header, and both limits
        // below are compared with it.
        if (f && n > skip)
            total += f->Write(buffer.data() + skip, n - skip);
        if (m_pMonitor)
            m_pMonitor->SetTransferred(total);
        // A memory size of 0 sets no limit: the transfer then ends at the first empty read.
        if ((limit > 0 && total >= limit) || (expected > 0 && total >= expected))
            break;
        m_iMonitorProgress.store(m > 0 ? int((total / 1048576) * 100 / m) : 0);
    } while (n > 0 && !aborted());
    RunMonitorLoopEndProc();
}

void PACapture::RunMonitorLoopEndProc()
{
    const int s = m_iSlots[0];
    m_iMonitorPhase.store(3);
    AnalyserPort::laStop(s);
    programClock().sleepMs(1000);
    m_iMonitorPhase.store(4);
    {
        std::unique_lock<std::mutex> lock(m_pauseLock);
        m_fPaused.store(false);
        // Set here already, ahead of process, so callers waiting on the loop are released before
        // the decode worker drains.
        m_fLoopEnded.store(true);
        m_pauseChanged.notify_all();
    }
    setCapturePriority(QThread::LowPriority);
    setDecodePriority(m_dataFlowPriority);
    // Undoes the pause that process set before the loop. The data is complete in the file by now,
    // and the end-of-data mark that follows tells the worker so.
    if (decodeWorkerAlive())
        m_decode->TogglePause();
    setDecodeEndOfData(0);
}

// ---- File decode ------------------------------------------------------------------------------------

void PACapture::BeginFileDecode()
{
    // Runs the decoder without data, passing only the countdown state, before the first chunk is
    // read.
    if (m_pSession)
        m_pSession->RunProtocolDecode(nullptr, 0, m_iFileDecodeState);
    if (m_iFileDecodeState > 0)
        --m_iFileDecodeState;
}

bool PACapture::DecodeFileChunk(jXDataStream *stream)
{
    if (m_fileBuffer.size() < size_t(kChunkSize))
        m_fileBuffer.resize(kChunkSize);
    // A missing stream counts as 0 bytes read and a read error gives a negative number; both skip
    // the decoding and end the file below.
    const int n = stream ? stream->readRawData(reinterpret_cast<char *>(m_fileBuffer.data()), kChunkSize) : 0;
    if (n > 0 && m_pSession)
        m_pSession->RunProtocolDecode(m_fileBuffer.data(), n, m_iFileDecodeState);
    // Only a full chunk asks for another call. A file of exactly one chunk therefore needs a
    // second call, which reads nothing and finishes; a shorter last chunk is decoded and finished
    // in the same call.
    if (n == kChunkSize)
        return true;
    m_iFileDecodeState = 0;
    // A last call without data and with state 0 closes the decode, so the caller has to go on
    // until this method returns false.
    if (m_pSession)
        m_pSession->RunProtocolDecode(nullptr, 0, 0);
    return false;
}
