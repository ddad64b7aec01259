#pragma once
// The worker of one decode run: waits for DecodeLock, calls the plug-in's Analysis (which reads
// the capture through the sample-access callback), copies the two result arrays, builds the
// record flags and hands the run's results to its handler. Created per run; deletes itself
// (finished is connected to its deferred deletion). Its thread is a joinable standard thread, so
// that the deletion waits for the thread's end in a way every tool can follow.

#include "common/plugin/PluginExports.h"
#include "core/decode/DecodeRecordGroups.h"

#include <QString>
#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class CaptureLists;
class LaDecodeHandler;
struct DecodeRunFlags;
struct DecodeRunResults;

// Held by a worker for its whole run and by every caller of RunDecode: one Analysis at a time.
extern std::mutex DecodeLock;

class LaDecodeThread;
// The worker whose Analysis runs (null when none); the callbacks read their data through it.
extern std::atomic<LaDecodeThread *> CurrentDecodeWorker;

class LaDecodeThread : public QObject
{
    Q_OBJECT
public:
    LaDecodeThread();
    ~LaDecodeThread() override;

    void start();

    // Analysis on the caller's thread, without the lock: the callbacks served, the exception
    // texts signalled. The record count the plug-in returned (0 after an exception).
    int32_t CallAnalysis();
    // After Analysis: the copies and the record-flag pass; the count to signal.
    int32_t KeepResults(int32_t n);

    _PLUGINCFG *m_pSettings = nullptr;
    std::atomic<PFN_Analysis> m_pfnAnalysis{nullptr};
    PFN_DataConv m_pfnDataConv = nullptr;
    int64_t m_i64SearchHint = 0;
    CaptureLists *m_pCapture = nullptr;
    void *m_pAux = nullptr;
    int64_t m_i64LastTimeStamp = 0;
    uint64_t m_u64Multiplier = 1;
    std::shared_ptr<DecodeRunFlags> m_flags;
    LaDecodeHandler *m_pHandler = nullptr;
    std::unique_ptr<DecodeRunResults> m_results;

signals:
    void finished();

private:
    void run();
    std::thread m_thread;
};

// The callbacks the host puts into _PLUGINCFG.
int64_t DecodeSampleAccess(int64_t index, uint8_t *word16);
uint32_t DecodeDataCheck(void *, void *, intptr_t);
bool DecodeReportLine(const char *bytes, uint32_t count);

// The record-flag pass over n records (worker thread): one byte per record into the flag
// stream, mapped when complete; nothing left when a stop cuts it short.
void BuildRecordFlags(_PLUGINCFG *cfg, PFN_DataConv dataConv, const uint32_t *codes, const int64_t *pos, int32_t n,
                      DecodeRunResults &results, std::atomic<bool> &indexing);
