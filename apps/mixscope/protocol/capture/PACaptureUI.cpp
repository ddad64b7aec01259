/*
 * Decodes a capture while it is still being recorded: a loop reads the work files back, hands the
 * chunks to the session's protocol module and afterwards condenses the sample lists into a
 * summary. AttachModels comes before processReadAndUI, which ties the module to the models' stores
 * and the wave sink, runs the loop, then unties the sink. Other threads steer the loop through
 * PADecodeControl, whose flags it reads afresh on each pass and whose mutex guards the file
 * pointers and the pause handshake.
 */
#include "apps/mixscope/protocol/capture/PACaptureUI.h"

#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/protocol/capture/PAWaveSink.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/capture/paFileShare.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/services/binding/QNP_FW_TRIG_INFO.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "core/data/CaptureLists.h"
#include "core/seams/ProgramClock.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <chrono>

namespace {

// The summary build's progress, read by the wait dialog of whichever window builds one.
std::atomic<int> g_summaryProgress{0};

constexpr int kNoDataSleepMs = 100;
constexpr std::chrono::milliseconds kDecodeWaitSlice{100};   // a wait re-checks its predicate at least this often

} // namespace

// ---- PADecodeControl -------------------------------------------------------------------------

bool PADecodeControl::TogglePause()
{
    // The request is flipped under the mutex the loop waits with, so no notification is lost
    // between the two. The result is the acknowledgement alone: an abort or the loop's end before
    // it gives false, just as resuming does.
    std::unique_lock<std::mutex> lock(mutex);
    const bool pausing = !pauseRequest.load();
    pauseRequest.store(pausing);
    changed.notify_all();
    if (!pausing)
        return false;
    while (!paused.load() && !finished.load() && !abort.load())
        changed.wait_for(lock, kDecodeWaitSlice);
    return paused.load();
}

// The flags can be stored without the mutex; taking it to notify keeps the call from falling
// between a waiter's check of its predicate and its sleep.
void PADecodeControl::Wake()
{
    std::lock_guard<std::mutex> lock(mutex);
    changed.notify_all();
}

void PADecodeControl::SetFiles(paFileShareCommon *const *workFiles, int count)
{
    std::lock_guard<std::mutex> lock(mutex);
    for (int i = 0; i < 8; ++i)
        files[i] = workFiles && i < count ? workFiles[i] : nullptr;
}

// Positions wrap at 65536, so a write position behind the read position gets one turn added: W =
// 1000 and R = 64000 give 2536 units, and 253600 / 65536 is 3 percent. The division rounds down,
// so fewer than 656 units give 0 and true. A failed query also gives 0, and deviceFill keeps its
// last value.
bool PADecodeControl::ReadDeviceFill()
{
    QNP_FW_TRIG_INFO info;
    int fill = 0;
    if (firstSlot >= 0 && AnalyserPort::paGetInfo(firstSlot, 12, info.bytes) && info.valid()) {
        deviceFill.store((info.flags() & QNP_FW_TRIG_INFO::kMemoryFull) != 0);
        const int w = info.writePosition(), r = info.readPosition();
        fill = (w - r + (w < r ? 65536 : 0)) * 100 / 65536;
    }
    lastFillPercent.store(fill);
    return fill == 0;
}

// ---- PACaptureUI -------------------------------------------------------------------------------

PACaptureUI::PACaptureUI(const int *slotList, PAProtocolSession *session, int chunkSize,
                         paFileShareCommon *const *workFiles, int mode)
    : m_control(std::make_shared<PADecodeControl>()), m_pSession(session), m_iChunkSize(chunkSize), m_iMode(mode)
{
    std::fill(std::begin(m_iSlots), std::end(m_iSlots), -1);
    // At most seven slots are taken, so the last place keeps its -1 as the end mark even when the
    // caller's list is longer.
    for (int i = 0; slotList && i < kMaxSlots - 1 && slotList[i] >= 0; ++i) {
        m_iSlots[i] = slotList[i];
        m_iCount = i + 1;
    }
    m_control->firstSlot = m_iSlots[0];
    m_control->SetFiles(workFiles, m_iCount);
}

PACaptureUI::~PACaptureUI() = default;

void PACaptureUI::AttachModels(PADataModel *model1, PADataModel *model2, CaptureLists *captureLists,
                               CaptureSummary *summaryLists)
{
    m_pModel1 = model1;
    m_pModel2 = model2;
    m_pCaptureLists = captureLists;
    m_pSummaryLists = summaryLists;
}

int PACaptureUI::SummaryProgress() { return g_summaryProgress.load(); }

void PACaptureUI::OnPauseState() { m_control->TogglePause(); }

int64_t PACaptureUI::recordCount() const
{
    return m_pModel1 && m_pModel1->Store() ? int64_t(m_pModel1->Store()->GetCount()) : 0;
}

// Each call to the module carries bytes of one device. Two devices with 20 and 8 bytes give calls
// of 8 (first), 8 (second), 8 (first) and 4 (first), in that order.
void PACaptureUI::decodeChunks(const std::vector<int64_t> &counts, int state)
{
    // A single device is passed on even with a count of 0, so the module is also called on idle
    // passes; with several devices an idle pass makes no call.
    if (m_iCount <= 1) {
        m_pSession->RunProtocolDecode(m_buffers[0].data(), counts[0], state);
        return;
    }
    // The closing pass of several devices brings no bytes; the module still gets its closing
    // call, which emits the last frame and finishes the waveform.
    if (state == 0 && std::all_of(counts.begin(), counts.begin() + m_iCount, [](int64_t n) { return n <= 0; })) {
        m_pSession->RunProtocolDecode(m_buffers[0].data(), 0, state);
        return;
    }
    // Several devices: their streams are merged 8 bytes at a time, device by device; a longer
    // chunk's rest goes on alone, and a rest shorter than 8 bytes as it is.
    std::vector<int64_t> at(size_t(m_iCount), 0);
    for (bool any = true; any;) {
        any = false;
        for (int i = 0; i < m_iCount; ++i) {
            const int64_t left = counts[size_t(i)] - at[size_t(i)];
            if (left <= 0)
                continue;
            const int64_t n = std::min<int64_t>(8, left);
            m_pSession->RunProtocolDecode(m_buffers[size_t(i)].data() + at[size_t(i)], n, state);
            at[size_t(i)] += n;
            any = true;
        }
    }
}

void PACaptureUI::processReadAndUI()
{
    PADecodeControl &c = *m_control;
    ProgramClock &clock = programClock();
    // A stop or abort asked for before the thread ran is kept: clearing it here would leave the
    // loop waiting for a stop that already came.
    c.noSamples.store(false);
    m_buffers.assign(size_t(std::max(m_iCount, 1)), std::vector<uint8_t>(size_t(m_iChunkSize)));

    if (m_pSession && (m_pModel1 || m_pModel2)) {
        if (cPAFWData *fw = m_pSession->GetFwData()) {
            // A missing model is replaced by the other for its lock. Without a second model the
            // second list stays null and its records are dropped; with only a second model both
            // lists are its store.
            PADataModel *m2 = m_pModel2 ? m_pModel2 : m_pModel1;
            PADataModel *m1 = m_pModel1 ? m_pModel1 : m_pModel2;
            fw->SetRecordLists(m1->TableLock(), m2->TableLock(), m1->Store(), m_pModel2 ? m_pModel2->Store() : nullptr);
        }
    }
    if (m_pCaptureLists) {
        // The module's trace converter fills the lists through this sink while it decodes.
        m_pWaveSink = std::make_unique<PAListWaveSink>(m_pCaptureLists);
        m_pWaveSink->Reset();
        m_pSession->PrepareDecode(m_pModel1 ? m_pModel1->Store() : nullptr, m_pCaptureLists, m_pWaveSink.get(),
                                  m_pModel2 ? m_pModel2->Store() : nullptr);
    }
    // The models' live-update switches are the capture worker's (PACapture): one thread hands
    // them to the models' thread, which never waits for them.
    g_summaryProgress.store(0);

    int state = 3;
    bool reading = true;
    std::vector<int64_t> counts(size_t(std::max(m_iCount, 1)), 0);
    for (;;) {
        if (c.abort.load())
            state = 0;
        // A stop that is already there on the first pass leads straight to 0: nothing is read and
        // the module just gets its closing call. Later it turns 2 into 1, which goes on reading
        // until a pass brings nothing after endOfData.
        if (c.stop.load()) {
            if (state == 3 || c.abort.load())
                state = 0;
            else if (state == 2)
                state = 1;
        }
        if (c.pauseRequest.load()) {
            std::unique_lock<std::mutex> lock(c.mutex);
            c.paused.store(true);
            c.changed.notify_all();
            while (c.pauseRequest.load() && !c.abort.load())
                c.changed.wait_for(lock, kDecodeWaitSlice);
            c.paused.store(false);
            c.changed.notify_all();
            reading = !c.abort.load();
            if (c.abort.load())
                state = 0;
        }
        paFileShareCommon *files[kMaxSlots];
        {
            // Copied afresh on each pass because a logger split replaces the files; the reads
            // below run without the mutex and so do not hold up TogglePause or SetFiles.
            std::lock_guard<std::mutex> lock(c.mutex);
            std::copy(std::begin(c.files), std::end(c.files), files);
        }
        if (!files[0])
            break;
        // A pass that brought nothing waits for the capture, or, once the capture has ended (or
        // reading is off), ends a drain. A pass ends only when no device delivered, so that one
        // device's end never cuts off what another still holds.
        bool anyData = false, waiting = false;
        for (int i = 0; i < std::max(m_iCount, 1); ++i) {
            int64_t n = 0;
            const bool read = reading && state != 0 && files[i];
            if (read)
                n = files[i]->Read(m_buffers[size_t(i)].data(), m_iChunkSize);
            counts[size_t(i)] = n;
            if (n > 0)
                anyData = true;
            else if (read && !c.endOfData.load())
                waiting = true;
        }
        // While a file may still grow, the pass sleeps; in mode 2 or in a drain it becomes the
        // closing pass, and state 0 reaches the module right below. Otherwise, as after the record
        // limit, the loop idles until a stop or abort.
        if (!anyData) {
            if (waiting)
                clock.sleepMs(kNoDataSleepMs);
            else if (m_iMode == 2 || state == 1)
                state = 0;
            else
                QCoreApplication::processEvents();
        }
        decodeChunks(counts, state);
        if (m_pModel1)
            clock.sleepMs(c.idleSleepMs.load());
        if (state == 3)
            state = 2;
        // Tested after whole chunks, so the list can end above the limit: with 1000, reading stops
        // after the first pass that leaves 1001 or more. A limit of 0 counts as a limit.
        const int64_t limit = c.recordLimit.load();
        if (m_pModel1 && limit >= 0 && recordCount() > limit)
            reading = false;
        if (state == 0)
            break;
    }

    if (m_pCaptureLists) {
        // The module keeps no reference to a sink that goes with this worker.
        m_pSession->PrepareDecode(m_pModel1 ? m_pModel1->Store() : nullptr, m_pCaptureLists, nullptr,
                                  m_pModel2 ? m_pModel2->Store() : nullptr);
        // Comes before the entry count is tested, since a failed PrepareForRead empties the lists
        // and noSamples has to reflect that.
        BuildSummaryLists(m_pCaptureLists, m_pSummaryLists);
        c.noSamples.store(m_pCaptureLists->EntryCount() == 0);
        for (PADataModel *m : {m_pModel1, m_pModel2})
            if (m && m->Store())
                m->Store()->ReleaseReader();
    } else {
        c.noSamples.store(true);
    }
    m_buffers.clear();
    m_buffers.shrink_to_fit();

    cPAFWData *fw = m_pSession ? m_pSession->GetFwData() : nullptr;
    const quint64 total = fw ? fw->Time() : 0;
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        c.finished.store(true);
        c.changed.notify_all();
    }
    emit sig_SetTotalTimeStamp(total);
    emit finished();
    if (QThread *t = QThread::currentThread(); t != QCoreApplication::instance()->thread())
        t->quit();
    // Has to stay the last statement: an access to the worker after this store would not be
    // ordered before its delete.
    c.exited.store(true, std::memory_order_release);
}

// OR shows the bits that were high at least once in a group, AND those high throughout: samples
// 0x01 and 0x03 give OR 0x03 and AND 0x01, so bit 0 stayed high and bit 1 changed.
void PACaptureUI::BuildSummaryLists(CaptureLists *captureLists, CaptureSummary *summaryLists)
{
    if (!captureLists || !summaryLists)
        return;
    summaryLists->Clear();
    g_summaryProgress.store(0);
    if (captureLists->EntryCount() == 0)
        return;
    if (!captureLists->PrepareForRead())
        captureLists->Clear();
    const uint64_t n = captureLists->EntryCount();
    if (n == 0)
        return;
    summaryLists->m_u16ChannelBits = captureLists->m_u16ChannelBits;
    summaryLists->m_u16SampleBytes = uint16_t(captureLists->m_u16ChannelBits / 8);
    const int b = captureLists->m_u16SampleBytes;
    std::vector<uint8_t> orAcc(size_t(b), 0), andAcc(size_t(b), 0xFF);
    auto take = [&](uint64_t i) {
        const uint8_t *s = captureLists->Sample(i);
        for (int k = 0; k < b; ++k) {
            orAcc[size_t(k)] |= s[k];
            andAcc[size_t(k)] &= s[k];
        }
    };
    auto emitGroup = [&](uint64_t start) {
        summaryLists->m_pTimeStamps->Append(&start);
        summaryLists->m_pOrBytes->AppendArray(orAcc.data(), b);
        summaryLists->m_pAndBytes->AppendArray(andAcc.data(), b);
    };
    take(0);
    uint64_t groupStart = captureLists->TimeStamp(0);
    // One percent of the entries, at least 1 so that short lists do not divide by zero. With 25000
    // entries in groups of 10000 the step is 250, and the progress goes 40, 80, 100.
    const uint64_t step = std::max<uint64_t>(n / 100, 1);
    for (uint64_t i = 1; i < n; ++i) {
        // A group is closed when the first entry of the next one comes up, before that entry is
        // added; the last group, full or partial, is closed after the loop.
        if (i % CaptureSummary::kBlockEntries == 0) {
            emitGroup(groupStart);
            std::fill(orAcc.begin(), orAcc.end(), 0);
            std::fill(andAcc.begin(), andAcc.end(), 0xFF);
            groupStart = captureLists->TimeStamp(i);
            g_summaryProgress.store(int(std::min<uint64_t>(i / step, 100)));
        }
        take(i);
    }
    emitGroup(groupStart);
    g_summaryProgress.store(100);
}
