#pragma once
// Saving the logic-analyser window's shown report to one or more files, in the form the file
// name's suffix selects: on a thread of its own (LaRptSaveThread), or on the calling thread
// (SaveReportNow, for the HTML report written together with a capture file).
//
// Report kinds: 0 and 1 the transition report (a TransitionReportWriter), 2 the decode report
// (LaDecodeReport), 3 the measurement report (LaMeasReport), 4 the timing-check report
// (LaTimingMeasReport); a negative kind saves nothing.

#include "apps/mixscope/protocol/export/cPASaveCSVDat.h"
#include "common/labels/CursorInfo.h"
#include "core/decode/DecodeReportSave.h"

#include <QThread>

#include <atomic>
#include <functional>

class QAbstractItemModel;
class WaveformViewDoor;

// What the window knows besides its save options: where its cursors stand, and the choices
// the save options do not carry.
struct ReportSaveExtras {
    const CURSOR_INFO *cursors = nullptr; // the view's cursors, for a range by cursors
    bool noHeader = false;
    bool endIsDuration = false; // the range ends duration ps after its begin
    uint64_t duration = 0;
    // The record's CSV mark chooses the format (a remote client's "r.csv" is text), not the
    // name's suffix; for the timing-check report a clear mark means HTML.
    bool formatFromRecord = false;
};

// The decode report's view of the options.
DecodeReportSaveOptions ToDecodeSaveOptions(const cPASaveCSVDat &options, const ReportSaveExtras &extras);

class LaRptSaveThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int kFlagProgress = 11;
    static constexpr int kFlagFileWritten = 12;

    // view: the window's waveform area (the timing-check writers draw through it; may be null
    // for the other kinds). model must outlive the thread.
    LaRptSaveThread(WaveformViewDoor *view, int32_t kind, QAbstractItemModel *model, const cPASaveCSVDat &options,
                    const ReportSaveExtras &extras = {});
    ~LaRptSaveThread() override;

signals:
    void sig_UpdateSaveProgress(double dbProgress, int iFlag);

public slots:
    void on_UpdateProgress();

protected:
    void run() override;

private:
    WaveformViewDoor *m_pView;
    int32_t m_iKind;
    QAbstractItemModel *m_pModel;
    cPASaveCSVDat m_options;
    ReportSaveExtras m_extras;
    std::atomic<double> m_dbProgress{0};
};

// The same files on the calling thread, without signals; status := the model's save status
// after each file. The last writer's result (false when no file was written).
bool SaveReportNow(int32_t kind, QAbstractItemModel *model, const cPASaveCSVDat &options, int32_t *status,
                   WaveformViewDoor *view, const ReportSaveExtras &extras = {});
