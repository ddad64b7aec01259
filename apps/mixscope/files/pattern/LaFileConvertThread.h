#pragma once
// The worker of a pattern-generator export: writes the chosen file kind off the GUI thread while
// the window polls its progress, then reports the end (code 24, or 25 when the file could not be
// written) and the range the file covers. The capture lists are read, never changed, and belong
// to the window, which stays busy while the worker runs.

#include "apps/mixscope/files/pattern/DgWaveformFile.h"
#include "apps/mixscope/files/pattern/PatternExport.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <vector>

class CaptureLists;

class LaFileConvertThread : public QThread
{
    Q_OBJECT
public:
    enum Kind : int32_t { kVectorText = 0, kDgVector = 1, kDgWaveform = 2 };
    static constexpr int kSavingCode = 23;
    static constexpr int kSavedCode = 24;
    static constexpr int kSaveFailedCode = 25;

    // signalList: the signals of a waveform file (BuildDgSignalList over the window's labels).
    LaFileConvertThread(int kind, const QString &fileName, const CaptureLists *lists,
                        const PatternExportSettings &settings, const std::atomic<bool> *cancel,
                        std::vector<DgSignal> signalList = {});

    double Progress() const { return m_progress.load(); }
    bool Succeeded() const { return m_fSucceeded.load(); }
    PatternExportResult Result() const { return m_result; } // read after finished()

signals:
    void sig_UpdateSaveProgress(double progress, int code);
    void sig_UpdateCvtInfo(quint64 startTime, quint64 endTime, quint64 firstIndex, quint64 lastIndex);

public slots:
    // The window's 200 ms timer: the progress so far with code 23.
    void on_UpdateProgress();

protected:
    void run() override;

private:
    const int m_iKind;
    const QString m_strFileName;
    const CaptureLists *m_pLists;
    const PatternExportSettings m_settings;
    const std::atomic<bool> *m_pCancel;
    const std::vector<DgSignal> m_signals;
    std::atomic<double> m_progress{0.0};
    std::atomic<bool> m_fSucceeded{false};
    PatternExportResult m_result;
};
