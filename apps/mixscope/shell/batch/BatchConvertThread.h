#pragma once
// The batch report conversion worker: every listed file (older waveform files converted into a
// project first) is loaded into private, hidden analyser windows, each of its decode labels (or
// those of a template file) is decoded to its end, and the decoder's report is written as CSV or
// text into one folder, one file per source and decoder or one merged file per decoder.
//
// The dialog builds it with its request and its stop flag, starts it, asks for progress through
// onRequestProgressUpdate and collects sig_Error. The windows are made in the constructor's
// thread; loading a file into them runs there too (their widgets live there), while the decodes,
// the report files and the merge run on the worker's thread.

#include "apps/mixscope/shell/batch/BatchConvertSettings.h"
#include "common/labels/CHINFO.h"
#include "common/labels/CursorInfo.h"
#include "common/plugin/PluginContract.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class LaDecodeHandler;
class LaSubWindow;
class QMdiSubWindow;
class QTemporaryDir;
class VKRMainWindow;

class BatchConvertThread : public QThread
{
    Q_OBJECT
public:
    enum ErrorCode : int {
        kErrorNoDecoders = 0,  // the program found no decoder; the run ends
        kErrorTemplate = 1,    // the template did not load as a logic-analyser file; the run ends
        kErrorFileOpen = 2,    // a file did not load as a logic-analyser file; it is skipped
        kErrorDecode = 3,      // a decoder found nothing or its report was not written
    };
    enum Step : int { kStepLoading = 0, kStepDecoding = 1, kStepSaving = 2, kStepFinished = 3 };

    BatchConvertThread(const BatchConvertSettings &request, const std::atomic<bool> *stop);
    ~BatchConvertThread() override;

    // The report name's stem of a source: its file name up to and including its last dot.
    static QString ReportStem(const QString &path);

signals:
    void sig_UpdateProgress(int iFileIdx, int iStep, int iDecodeIdx, int iChCount, double dbProgress);
    void sig_Error(int iErrorCode, QString strFileName);

public slots:
    // Emits sig_UpdateProgress with where the run stands.
    void onRequestProgressUpdate();

protected:
    void run() override;

private:
    // What a loaded file hands the decodes.
    struct LoadedFile;
    // One decoder's temporary reports in file order (one-file mode).
    using MergeGroup = QPair<QString, QStringList>;

    bool stopped() const { return m_pStop && m_pStop->load(); }
    // Runs call on the windows' thread and waits for it.
    void onWindowThread(const std::function<void()> &call);
    // Converts an older waveform file into a project beside it (or, where a file of that name
    // exists, into the run's temporary folder); the project's path, empty when none was written.
    QString convertLawFile(const QString &lawFile);
    // Loads path into the private windows: the loader's answer (1 the logic-analyser window took
    // it) and, for 1, the file's labels, decoder settings, capture and rates.
    int loadFile(const QString &path, LoadedFile *file);
    void convertFile(const QString &path, const QString &shownPath, const QString &stemSource);
    bool writeReport(LaDecodeHandler &handler, const QString &path);
    void mergeReports();

    BatchConvertSettings m_request;
    const std::atomic<bool> *m_pStop = nullptr;

    // Progress, read by onRequestProgressUpdate on the dialog's thread.
    std::atomic<int> m_iFileIdx{0};
    std::atomic<int> m_iStep{kStepLoading};
    std::atomic<int> m_iDecodePos{1};     // 1-based position of the label among the decode labels
    std::atomic<int> m_iDecodeCount{0};   // decode labels of the active table
    std::atomic<int> m_iLoadProgress{0};  // 0 to 10000
    std::atomic<double> m_dbReportProgress{0.0};

    // The private loading objects, never shown.
    VKRMainWindow *m_pMain = nullptr;
    QMdiSubWindow *m_pLaFrame = nullptr;
    QMdiSubWindow *m_pPaFrame = nullptr;
    LaSubWindow *m_pLa = nullptr;
    std::unique_ptr<LaDecodeHandler> m_pHandler;

    // The template's labels, cursors and decoder settings (use-template mode).
    std::vector<CHINFO> m_templateLabels;
    CURSOR_INFO m_templateCursors{};
    std::vector<_PLUGINCFG> m_templateSettings;

    QVector<MergeGroup> m_mergeGroups;
    QStringList m_convertedCopies;
    std::unique_ptr<QTemporaryDir> m_pCopyFolder;
    int m_iCopies = 0;
};
