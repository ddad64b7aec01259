/*
 * Exports a window's capture as a pattern file. The wizard's answers become a request, and a
 * worker thread writes the file while the window's toolbar is disabled. Signals bring progress,
 * the converted range and the end of the work back to the window, whose finished handler enables
 * the toolbar again and disposes of the worker.
 */
#include "apps/mixscope/shell/parts/PatternExportPart.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/pattern/LaFileConvertThread.h"
#include "apps/mixscope/files/pattern/PGVExpWizard.h"
#include "apps/mixscope/files/pattern/PatternExportRequest.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/window/LaConversions.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/seams/ModalDialogs.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

constexpr int kProgressMs = 200;
constexpr int kClearedProgressCode = 13; // the progress line ends without a text

} // namespace

void RunPatternExport(LaSubWindow &window)
{
    WaveformArea *area = window.Waveform();
    // No waveform or an empty capture ends the export before a dialog is shown.
    const CaptureLists *lists = area ? area->GetCaptureLists() : nullptr;
    if (!lists || lists->EntryCount() == 0)
        return;
    PGVExpWizard wizard(window.GetSampleRate(), &area->CursorInfo(), &window);
    if (modalDialogs().execDialog(wizard) != QDialog::Accepted)
        return;
    const PatternExportRequest request =
        MakePatternExportRequest(wizard, *lists, window.GetSampleRate(), area->ChannelCount());
    // Built only for the waveform kind, from a copy of the label table; for the other kinds the
    // worker gets an empty list.
    std::vector<DgSignal> signalList;
    if (request.kind == LaFileConvertThread::kDgWaveform)
        signalList = BuildDgSignalList(std::vector<CHINFO>(area->LabelTable(), area->LabelTable() + area->LabelCount()));
    // The worker holds only the raw pointer. The copies captured by the click and finished
    // handlers keep the flag alive after this function has returned.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    auto *worker = new LaFileConvertThread(request.kind, request.fileName, lists, request.settings, cancel.get(),
                                           std::move(signalList));
    // The worker object belongs to the thread that creates it, so the timer and on_UpdateProgress
    // run there and not in the writing thread. As the worker's child the timer is deleted with it.
    auto *timer = new QTimer(worker);
    QObject::connect(timer, &QTimer::timeout, worker, &LaFileConvertThread::on_UpdateProgress);
    QObject::connect(worker, &LaFileConvertThread::sig_UpdateSaveProgress, &window,
                     [&window](double progress, int code) {
                         // A failed file ends the progress line as a failure, where a finished
                         // one says "File Save Finished!!".
                         if (code == LaFileConvertThread::kSaveFailedCode) {
                             // The text is set after this call because the cleared code ends the
                             // line without one.
                             window.onCaptureProgress(0, kClearedProgressCode);
                             window.ProgressBar()->setFormat(
                                 QCoreApplication::translate("LaSubWindow", "File Save Failed!!"));
                             window.ProgressBar()->setValue(0);
                             return;
                         }
                         window.onCaptureProgress(progress, code);
                     });
    QObject::connect(worker, &LaFileConvertThread::sig_UpdateCvtInfo, &window,
                     [&window, worker](quint64 a, quint64 b, quint64 c, quint64 d) {
                         // A failed file has no range to report, so the range box is left out.
                         if (worker->Succeeded())
                             window.onUpdateConvertInfo(a, b, c, d);
                     });
    // The window's Cancel, shown while the file is written, stops the writer at its next check;
    // the file then ends where it stopped and the range box says how far it went.
    if (QToolButton *button = window.CancelButton())
        QObject::connect(button, &QToolButton::clicked, worker, [cancel] { cancel->store(true); });
    // With the window as context this runs in the window's thread. deleteLater() leaves the worker
    // in place until control is back in the event loop.
    QObject::connect(worker, &QThread::finished, &window, [&window, worker, timer, cancel]() {
        timer->stop();
        if (window.ToolBar())
            window.ToolBar()->setEnabled(true);
        worker->deleteLater();
    });
    if (window.ToolBar())
        window.ToolBar()->setEnabled(false);
    // Started only after all connections are made, so that even a very short export cannot finish
    // unnoticed.
    worker->start(QThread::InheritPriority);
    timer->start(kProgressMs);
}

void RegisterPatternExport()
{
    laConversionParts().runPatternExport = RunPatternExport;
}
