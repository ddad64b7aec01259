/*
 * Runs a plug-in's analysis on a thread of its own and serves the plug-in's callbacks meanwhile.
 * The callbacks get no worker as an argument, so they find it through CurrentDecodeWorker, which
 * CallAnalysis sets for the length of the call. A run takes DecodeLock, calls the analysis, copies
 * the records into its own results and builds one flag byte per record. Only then are the results
 * deposited with the handler and signalled; a stopped run keeps them and they go with the worker.
 */
#include "core/decode/LaDecodeThread.h"

#include "core/data/CaptureLists.h"
#include "core/data/MappedFile.h"
#include "core/decode/DecodeResultBuffer.h"
#include "core/decode/LaDecodeHandler.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

// Held by run() from before the analysis until the results are handed over, so that worker threads
// decode one at a time.
std::mutex DecodeLock;
std::atomic<LaDecodeThread *> CurrentDecodeWorker{nullptr};

LaDecodeThread::LaDecodeThread() : m_results(new DecodeRunResults) {}

LaDecodeThread::~LaDecodeThread()
{
    // finished is emitted just before the thread leaves its run: the deletion waits for that.
    if (m_thread.joinable())
        m_thread.join();
}

void LaDecodeThread::start()
{
    // The worker count falls only after finished is sent, so that a handler that has waited for
    // its workers knows each one's deletion is already on its way to the event loop.
    m_thread = std::thread([this] {
        run();
        emit finished();
        // The object still exists here, because its destructor joins this thread first.
        --m_flags->workers;
    });
}

// Fills word with the 16 bytes in effect at sample p and returns the sample number of the next
// change, or -1 when there is none. With a multiplier of 5, p = 2 covers times 10 to 14; for
// stamps 0, 7, 12 and 30 it serves the change at 12 and returns 30 / 5 = 6.
int64_t DecodeSampleAccess(int64_t p, uint8_t *word)
{
    LaDecodeThread *w = CurrentDecodeWorker.load(std::memory_order_acquire);
    if (!word)
        return -1;
    if (!w || !w->m_pCapture || w->m_pCapture->EntryCount() == 0) {
        std::memset(word, 0, 16);
        return -1;
    }
    const CaptureLists &c = *w->m_pCapture;
    const uint64_t n = c.EntryCount();
    const uint64_t m = w->m_u64Multiplier ? w->m_u64Multiplier : 1;
    // Outside the capture every byte is zero; the last stored change itself is served.
    using u128 = unsigned __int128;
    // The product is compared in 128 bits, as a large p would wrap in 64; past this check T below
    // is exact.
    if (p < 0 || u128(uint64_t(p)) * m > u128(uint64_t(w->m_i64LastTimeStamp))) {
        std::memset(word, 0, 16);
        return -1;
    }
    const uint64_t T = uint64_t(p) * m;
    const uint64_t U = T + m - 1;
    uint64_t i = 0;
    const int64_t h = w->m_i64SearchHint;
    uint64_t th = 0;
    // The hint is the change after the one served last, which fits a plug-in that jumps from
    // change to change. It is used only when its stamp lies within the sample and the next one
    // lies past it, so it gives the same index as the search.
    if (h >= 0 && uint64_t(h) < n && T <= (th = c.TimeStamp(uint64_t(h))) && th <= U &&
        (uint64_t(h) + 1 >= n || c.TimeStamp(uint64_t(h) + 1) > U)) {
        i = uint64_t(h);
    } else {
        // The last stored change at or before the sample's end: the change in effect at p.
        uint64_t lo = 0, hi = n; // first index with a stamp past U
        while (lo < hi) {
            const uint64_t mid = lo + (hi - lo) / 2;
            if (c.TimeStamp(mid) <= U)
                lo = mid + 1;
            else
                hi = mid;
        }
        // When even the first change lies past the sample, the first one is served.
        i = lo > 0 ? lo - 1 : 0;
    }
    const size_t width = std::min<size_t>(c.m_u16SampleBytes, 16);
    std::memcpy(word, c.Sample(i), width);
    std::memset(word + width, 0, 16 - width);
    if (i + 1 < n) {
        w->m_i64SearchHint = int64_t(i + 1);
        return int64_t(c.TimeStamp(i + 1) / m);
    }
    w->m_i64SearchHint = 0;
    return -1;
}

// Returns 1 when there is nothing to decode and 0 when the capture has entries.
uint32_t DecodeDataCheck(void *, void *, intptr_t)
{
    LaDecodeThread *w = CurrentDecodeWorker.load(std::memory_order_acquire);
    return !w || !w->m_pCapture || w->m_pCapture->EntryCount() == 0 ? 1u : 0u;
}

// Appends to the running worker's own results, so the report the handler holds is untouched until
// the hand-over. The result is false whether or not the bytes were written.
bool DecodeReportLine(const char *bytes, uint32_t count)
{
    LaDecodeThread *w = CurrentDecodeWorker.load(std::memory_order_acquire);
    if (w && w->m_results && w->m_results->report && count <= uint32_t(INT32_MAX))
        w->m_results->report->Write(bytes, int32_t(count));
    return false;
}

// Writes one byte per record: the size of its group, with kRecordNoLabel added when the group has
// no text to show. A labelled group of three records gives three bytes of 3. Codes and positions
// must hold n entries.
void BuildRecordFlags(_PLUGINCFG *cfg, PFN_DataConv dataConv, const uint32_t *codes, const int64_t *pos, int32_t n,
                      DecodeRunResults &results, std::atomic<bool> &indexing)
{
    MappedFile &stream = *results.flags;
    stream.Reset();
    if (n <= 0 || !dataConv || !pos)
        return;
    indexing = true;
    PluginStoreProgress(cfg, 0);
    std::vector<char> buffer;
    buffer.reserve(4096);
    bool stopped = false;
    uint64_t d = 0;
    while (d < uint64_t(n)) {
        if (PluginStopRequested(cfg)) {
            stopped = true;
            break;
        }
        // Progress runs from 0 to 1000 and is stored only when a group starts at a multiple of
        // 256: record 512 of 1000 gives 512.
        if ((d & 0xFF) == 0)
            PluginStoreProgress(cfg, int32_t(double(d) * 1000.0 / double(n)));
        const int32_t size = DecodeGroupSize(pos, d, uint64_t(n));
        // Each group's label starts empty: a group must not inherit the one before it.
        char text[128] = {};
        const int32_t r = ConvertRecordGroup(cfg, dataConv, codes + d, size, text);
        // Ends the text even if the plug-in filled the whole array, before it is compared.
        text[127] = 0;
        const bool idle = std::strncmp(text, "IDLE", 4) == 0 || qstrnicmp(text, "IDLE", 4) == 0;
        // Only the low byte of the result counts: 0x100 means no label, like 0.
        const char flag = char(uint8_t(size) | ((!(r & 0xFF) || idle) ? kRecordNoLabel : 0));
        for (int32_t k = 0; k < size; ++k) {
            buffer.push_back(flag);
            if (buffer.size() == 4096) {
                stream.Write(buffer.data(), 4096);
                buffer.clear();
            }
        }
        // The loop ends only if each group holds at least one record.
        d += uint64_t(size);
    }
    // A partial stream would not match the records, so it is closed and dropped.
    if (stopped) {
        stream.Write(nullptr, 0);
        stream.Reset();
    } else {
        if (!buffer.empty())
            stream.Write(buffer.data(), int32_t(buffer.size()));
        stream.Write(nullptr, 0);
        stream.Map(1);
    }
    indexing = false;
}

// Calls the plug-in with this worker as the target of the callbacks. The analysis must not be
// null; both callers check. Exceptions are caught here, so access to the lists is ended and the
// worker withdrawn in that case too, with a count of 0.
int32_t LaDecodeThread::CallAnalysis()
{
    PFN_Analysis analysis = m_pfnAnalysis.load();
    CurrentDecodeWorker.store(this, std::memory_order_release);
    m_i64SearchHint = 0;
    if (m_pCapture) {
        m_pCapture->m_pTimeStamps->BeginAccess();
        m_pCapture->m_pSamples->BeginAccess();
    }
    int32_t n = 0;
    try {
        n = analysis(m_pSettings);
    } catch (const std::exception &e) {
        emit m_pHandler->sig_Exception(QStringLiteral("Decoder Exception(") + QString::fromLocal8Bit(e.what()) +
                                       QStringLiteral(")"));
        n = 0;
    } catch (...) {
        emit m_pHandler->sig_Exception(QStringLiteral("Decoder Exception(Unknown)"));
        n = 0;
    }
    if (m_pCapture) {
        m_pCapture->m_pTimeStamps->EndAccess();
        m_pCapture->m_pSamples->EndAccess();
    }
    CurrentDecodeWorker.store(nullptr, std::memory_order_release);
    // Host pointers from an earlier run must not outlive it; KeepResults sets them again once the
    // new lists are stored.
    m_pSettings->pHostCodes = nullptr;
    m_pSettings->pHostPositions = nullptr;
    return n;
}

// Copies the plug-in's lists, 4 bytes per code and 8 per position: 1000 records take 4000 and 8000
// bytes. If either copy fails both are released and the count becomes 0, so the lists exist
// together or not at all.
int32_t LaDecodeThread::KeepResults(int32_t n)
{
    _PLUGINCFG *cfg = m_pSettings;
    if (n > 0 && cfg->pCodes && cfg->pPositions) {
        cfg->pHostCodes = static_cast<uint32_t *>(m_results->codes->Store(cfg->pCodes, uint64_t(n) * 4));
        cfg->pHostPositions = static_cast<int64_t *>(m_results->positions->Store(cfg->pPositions, uint64_t(n) * 8));
        if (!cfg->pHostCodes || !cfg->pHostPositions) {
            m_results->codes->Release();
            m_results->positions->Release();
            cfg->pHostCodes = nullptr;
            cfg->pHostPositions = nullptr;
            emit m_pHandler->sig_Exception(QStringLiteral("Memory not enough!"));
            n = 0;
        }
        BuildRecordFlags(cfg, m_pfnDataConv, cfg->pHostCodes, cfg->pHostPositions, n, *m_results, m_flags->indexing);
    }
    return n;
}

void LaDecodeThread::run()
{
    // Stays false while the worker waits for the lock, which keeps the progress timer quiet.
    m_flags->running = false;
    std::unique_lock<std::mutex> lock(DecodeLock);
    m_flags->running = true;
    if (!m_pfnAnalysis.load())
        return;
    const int32_t n = KeepResults(CallAnalysis());
    // A stopped run sends no result, so busy is cleared here; otherwise it stays set until
    // onThreadFinished.
    if (PluginStopRequested(m_pSettings)) {
        m_flags->busy = false;
    } else {
        // Deposited before the signal, so that its receiver finds the results in place.
        m_pHandler->DepositResults(std::move(m_results));
        emit m_pHandler->sig_resultReady(m_pHandler, n);
    }
}
