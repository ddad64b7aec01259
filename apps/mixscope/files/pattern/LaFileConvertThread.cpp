/*
 * Runs one export on a worker thread and reports how it ended. The kind picks one of three
 * writers, which all get the same settings, progress counter and cancel flag; progress is atomic
 * because another thread reads it while the writer updates it. The capture lists and the flag are
 * borrowed and must outlive the run.
 */
#include "apps/mixscope/files/pattern/LaFileConvertThread.h"

#include "apps/mixscope/files/pattern/DgVectorFile.h"
#include "apps/mixscope/files/pattern/PgVectorFile.h"

LaFileConvertThread::LaFileConvertThread(int kind, const QString &fileName, const CaptureLists *lists,
                                         const PatternExportSettings &settings, const std::atomic<bool> *cancel,
                                         std::vector<DgSignal> signalList)
    : m_iKind(kind), m_strFileName(fileName), m_pLists(lists), m_settings(settings), m_pCancel(cancel),
      m_signals(std::move(signalList))
{
}

void LaFileConvertThread::on_UpdateProgress()
{
    emit sig_UpdateSaveProgress(m_progress.load(), kSavingCode);
}

void LaFileConvertThread::run()
{
    PatternExportResult result;
    bool ok = false;
    // Without lists, or with an unknown kind, ok stays false and the run ends as a failed save.
    if (m_pLists) {
        switch (m_iKind) {
        case kVectorText:
            ok = WritePgVectorFile(m_strFileName, *m_pLists, m_settings, &m_progress, m_pCancel, &result);
            break;
        case kDgVector:
            ok = WriteDgVectorFile(m_strFileName, *m_pLists, m_settings, &m_progress, m_pCancel, &result);
            break;
        case kDgWaveform:
            ok = WriteDgWaveformFile(m_strFileName, *m_pLists, m_settings, &m_progress, m_pCancel, &result, m_signals);
            break;
        default:
            break;
        }
    }
    // A failed file reports its failure and covers nothing.
    if (!ok)
        result = PatternExportResult();
    // The result is not atomic, so it is stored before the success flag and the signals that tell
    // others to look.
    m_result = result;
    m_fSucceeded.store(ok);
    emit sig_UpdateSaveProgress(ok ? 0.0 : m_progress.load(), ok ? kSavedCode : kSaveFailedCode);
    emit sig_UpdateCvtInfo(result.u64StartTime, result.u64EndTime, result.u64FirstIndex, result.u64LastIndex);
}
