// LaDecodeHandler: decode runs on the worker, their hand-over and the report taken over after.
#include "core/decode/LaDecodeHandler.h"

#include "core/data/CaptureLists.h"
#include "core/data/MappedFile.h"
#include "core/data/jXListRAM.h"
#include "core/decode/DecodeResultBuffer.h"
#include "core/decode/LaDecodeReport.h"
#include "core/decode/LaDecodeThread.h"
#include "core/settings/Folders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstring>
#include <thread>

// Readies m_cfg for one run and gives the report a fresh name. Workers hold a pointer to m_cfg,
// not a copy, so this may run only when no worker is reading it; for a queued run,
// onThreadFinished calls it later.
bool LaDecodeHandler::prepareRun(bool alwaysReport)
{
    m_cfg.dwHostWord252 = 0;
    std::memset(m_cfg.szReportName, 0, sizeof m_cfg.szReportName);
    if (alwaysReport || !m_fNoReport) {
        const QString file = QFileInfo(m_library.FileName()).fileName();
        // Only the prefix is upper-cased; the file name keeps its case. Number 0x1a2b gives
        // "TMP00001A2B_", 12 characters, which leaves 19 of the 31 bytes for the file name.
        const QByteArray name = (QStringLiteral("TMP%1_").arg(m_u32Unique, 8, 16, QLatin1Char('0')).toUpper() + file)
                                    .toLatin1()
                                    .left(31);
        std::memcpy(m_cfg.szReportName, name.constData(), size_t(name.size()));
    }
    // Clears 40 bytes, offsets 296 to 335, by position: a change to the structure's layout has to
    // keep this range in step.
    std::memset(reinterpret_cast<char *>(&m_cfg) + 296, 0, 336 - 296);
    m_cfg.dwHostWord400 = 0;
    // A 1 left by an earlier StopDecode would make the new run count as stopped, so the word is
    // zeroed before the run starts.
    PluginStoreStopWord(&m_fForceStop, 0);
    m_cfg.pStopWord = &m_fForceStop;
    PluginStoreProgress(&m_cfg, 0);
    emit sig_DecodeProgress(0, 5);
    if (m_entries.SetMsgInfo)
        SetMessageInfoForDLL();
    return true;
}

// True means that the run is already reported as complete and the caller must not start a worker.
bool LaDecodeHandler::finishedEmpty()
{
    // A capture without time stamps decodes at once to no records.
    if (m_pCapture && m_pCapture->EntryCount() > 0)
        return false;
    m_u32RecordCount = 0;
    m_fReady = true;
    emit sig_DecodeProgress(1000, 6);
    m_flags->busy = false;
    return true;
}

// Gathers a run's inputs. Settings are shared through the pointer, while the multiplier and last
// time stamp are fixed here, for a queued run at the moment it is queued.
LaDecodeThread *LaDecodeHandler::makeWorker()
{
    auto *worker = new LaDecodeThread;
    worker->m_pSettings = &m_cfg;
    worker->m_pfnAnalysis = m_entries.Analysis;
    worker->m_pfnDataConv = m_entries.DataConv;
    worker->m_pCapture = m_pCapture;
    worker->m_pAux = m_pAux;
    worker->m_u64Multiplier = GetSRMul();
    worker->m_flags = m_flags;
    worker->m_pHandler = this;
    const uint64_t n = m_pCapture ? m_pCapture->EntryCount() : 0;
    worker->m_i64LastTimeStamp = n ? int64_t(m_pCapture->TimeStamp(n - 1)) : 0;
    return worker;
}

// Hands the worker over to itself: it is deleted through the event loop once finished arrives. The
// connection and the count come before start, because a short run may end at once and lowers the
// count itself.
void LaDecodeHandler::startWorker(LaDecodeThread *worker)
{
    QObject::connect(worker, &LaDecodeThread::finished, worker, &QObject::deleteLater);
    ++m_flags->workers;
    worker->start();
}

// Starts a run, or queues it behind the one under way. True means started or queued, except
// without valid settings, where the dialog's result is returned.
bool LaDecodeHandler::StartDecode()
{
    ClearDecodeData();
    if (!m_library.IsLoaded())
        return false;
    if (!m_fSettingsValid) {
        DefaultSetting();
        return ConfigDialog(nullptr);
    }
    if (finishedEmpty())
        return false;
    // Read once for both decisions below. A stopped worker clears busy from its own thread; a
    // second reading could then start a run that was never prepared.
    const bool busy = m_flags->busy;
    // A running worker still reads the settings: a queued run is prepared when it starts.
    if (!busy)
        prepareRun(false);
    LaDecodeThread *worker = makeWorker();
    // At most one run waits: a newer request replaces the queued one.
    DiscardPendingThread();
    if (busy) {
        m_pPending = worker;
        m_fPendingPrepare = true;
    } else {
        startWorker(worker);
    }
    m_flags->busy = true;
    m_fKeepSettings = false;
    return true;
}

// Called on the worker's thread, before the result is signalled. Results still waiting here are
// freed by the new ones.
void LaDecodeHandler::DepositResults(std::unique_ptr<DecodeRunResults> results)
{
    std::lock_guard<std::mutex> lock(m_finishedMutex);
    m_finished = std::move(results);
}

// Without deposited results m_results stays as it is; RunDecode relies on this, having put its
// report there directly.
void LaDecodeHandler::adoptFinished()
{
    std::unique_ptr<DecodeRunResults> finished;
    {
        std::lock_guard<std::mutex> lock(m_finishedMutex);
        finished = std::move(m_finished);
    }
    if (finished)
        m_results = std::move(finished);
}

// Ends a run on the handler's side: a queued run goes first, otherwise the results are adopted and
// the report is taken over. busy stays set when a queued run follows.
void LaDecodeHandler::onThreadFinished(QObject *, int iAnalysisCount)
{
    if (m_pPending) {
        // The finished run is dropped; the queued one starts now.
        {
            std::lock_guard<std::mutex> lock(m_finishedMutex);
            m_finished.reset();
        }
        LaDecodeThread *next = m_pPending;
        m_pPending = nullptr;
        // Does what was put off while the plug-in was busy: the notification ClearDecodeData
        // skipped, then the preparation.
        if (m_fPendingPrepare) {
            m_fPendingPrepare = false;
            if (m_entries.DeleteNotify)
                m_entries.DeleteNotify(&m_cfg);
            prepareRun(false);
        }
        startWorker(next);
        return;
    }
    // Must precede takeReport, which reads the report buffer from m_results.
    adoptFinished();
    // A stopped run counts as empty, and a negative count from the plug-in becomes 0.
    m_u32RecordCount = PluginLoadStopWord(&m_fForceStop) ? 0 : uint32_t(std::max(iAnalysisCount, 0));
    m_u64CvtStart = m_u64CvtEnd = uint64_t(-1);
    m_fPluginDraws = m_cfg.dwFlags & kCfgDrawsItself;
    if (m_entries.GetPluginInfo) {
        const _JXPLUGIN info = pluginInfo();
        if (!m_fNoReport)
            takeReport(info.dwFlags);
    }
    m_fReady = true;
    emit sig_DecodeProgress(1000, 6);
    m_flags->busy = false;
}

// Finds the report text in the callback's buffer, the plug-in's named mapping or a file of that
// name in Temp, in this order. The model keeps pointers into the text, so its owner must stay open
// until the model is cleared or given another text.
void LaDecodeHandler::takeReport(uint32_t pluginFlags)
{
    if (!m_pReport)
        m_pReport.reset(new LaDecodeReport);
    const bool prefixed = pluginFlags & kPluginFlagColouredReport;
    const uint64_t m = GetSRMul();
    m_reportView.Close();
    m_reportCopy.clear();
    // The route the run took: lines through the callback went to the host's buffer.
    if (m_cfg.pfnReportLine) {
        MappedFile &buffer = *m_results->report;
        if (!buffer.IsFinished())
            buffer.Write(nullptr, 0);
        const char *text = buffer.Map(1);
        // The search for the NUL stays within the mapped size; a text without one is replaced by
        // null, as the parser would run past the end.
        const bool terminated = text && memchr(text, 0, size_t(buffer.MappedSize())) != nullptr;
        m_pReport->SetReportData(terminated ? text : nullptr, prefixed, int64_t(m), m_i64TrigPos, true);
        return;
    }
    // One byte longer than the field and zeroed, so that a name filling the field still ends.
    char name[sizeof m_cfg.szReportName + 1] = {};
    std::memcpy(name, m_cfg.szReportName, sizeof m_cfg.szReportName);
    if (m_reportView.Open(name, true)) {
        // A text that fills its mapping without an end is not handed on.
        const bool terminated = m_reportView.TextLength() < m_reportView.Size();
        m_pReport->SetReportData(terminated ? m_reportView.Data() : nullptr, prefixed, int64_t(m), m_i64TrigPos, false);
        return;
    }
    QFile fallback(WorkingFolder() + QStringLiteral("Temp/") + QString::fromLatin1(name));
    if (fallback.open(QIODevice::ReadOnly))
        m_reportCopy = fallback.readAll();
    m_pReport->SetReportData(fallback.isOpen() ? m_reportCopy.constData() : nullptr, prefixed, int64_t(m), m_i64TrigPos,
                             true);
}

// True while a run is under way. A worker still waiting for DecodeLock has running false, so no
// progress is sent for it.
bool LaDecodeHandler::onDecodeProgressTimer()
{
    if (m_flags->running && m_flags->busy) {
        emit sig_DecodeProgress(PluginLoadProgress(&m_cfg), m_flags->indexing ? 14 : 5);
        return true;
    }
    return false;
}

// Asks the run to stop and waits for it while still serving events. Finished results are kept when
// nothing was running.
void LaDecodeHandler::StopDecode()
{
    const bool wasBusy = m_flags->busy;
    // The stop word is the handler's only once prepareRun has set it.
    if (m_cfg.pStopWord == &m_fForceStop && wasBusy) {
        PluginStoreStopWord(&m_fForceStop, 1);
        // Until the worker has seen the stop word and ended, or its result has been handled.
        while (m_flags->busy && m_flags->workers > 0) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_flags->busy = false;
    }
    if (wasBusy)
        ClearDecodeData();
    DiscardPendingThread();
}

// A worker is freed only through its finished signal, so an unwanted one is started without an
// analysis: its run returns as soon as it gets DecodeLock.
void LaDecodeHandler::DiscardPendingThread()
{
    if (!m_pPending)
        return;
    m_pPending->m_pfnAnalysis = nullptr;
    startWorker(m_pPending);
    m_pPending = nullptr;
    m_fPendingPrepare = false;
}

bool LaDecodeHandler::ClearDecodeData()
{
    m_fReady = false;
    m_u64CvtStart = m_u64CvtEnd = uint64_t(-1);
    m_u32RecordCount = 0;
    m_pConverted->Clear();
    // The model goes first, since its rows point into the view, the copy or the report buffer
    // released below.
    if (m_pReport)
        m_pReport->Clear();
    m_reportView.Close();
    m_reportCopy.clear();
    m_results->report->Reset();
    m_results->codes->Release();
    m_results->positions->Release();
    m_results->flags->Reset();
    // A running Analysis still owns the plug-in's stores; a queued run notifies when it starts.
    if (m_entries.DeleteNotify && !m_flags->busy)
        m_entries.DeleteNotify(&m_cfg);
    return true;
}

// Decodes on the calling thread and requests a report even when reports are switched off. Without
// finish the results are not taken over, only the callback's report is kept.
bool LaDecodeHandler::RunDecode(bool finish)
{
    ClearDecodeData();
    if (!m_library.IsLoaded())
        return false;
    if (finishedEmpty())
        return false;
    prepareRun(true);
    int32_t n = 0;
    if (m_entries.Analysis) {
        // Serves only as the context for the callbacks; its thread is never started, so it is
        // deleted here directly.
        std::unique_ptr<LaDecodeThread> record(makeWorker());
        n = record->CallAnalysis();
        // The report buffer the callback filled is the handler's now; no records are kept.
        m_results->report = std::move(record->m_results->report);
    }
    if (!PluginLoadStopWord(&m_fForceStop) && n != 0) {
        if (finish)
            onThreadFinished(nullptr, n);
        return true;
    }
    return false;
}
