/*
 * Connects the transition report to the logic-analyser window through three callbacks: one makes
 * and fills the model, one empties it and one refreshes its time display. The maker takes the
 * previous model again if it has the right type, so a view that holds it stays valid. It sets the
 * time base, empties the model and then fills it from the waveform area's capture and labels. The
 * other two callbacks ignore null and models of another type.
 */
#include "apps/mixscope/logicanalyser/transitions/RegisterTransitionReport.h"

#include "apps/mixscope/logicanalyser/transitions/LaTransitionReport.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/TransitionReportMaker.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include <algorithm>

namespace {

// One build as the window does it: time display and base, then an emptied model filled again.
QAbstractTableModel *MakeTransitionReport(LaSubWindow &window, QAbstractTableModel *previous,
                                          const QVector<int> &labels)
{
    auto *report = qobject_cast<LaTransitionReport *>(previous);
    if (!report) {
        report = new LaTransitionReport;
        report->setParent(&window);
    }
    WaveformArea &view = *window.Waveform();
    const qint64 start = view.GetCaptureTime();
    // A negative rate becomes 0 here; converted as it is, it would turn into a huge unsigned
    // number.
    report->SetTimestampBase(&start, quint64(std::max<qint64>(window.GetSampleRate(), 0)));
    report->Reset();
    // setData gets a bare pointer without a length, so -1 has to end the list.
    QVector<int> indexes = labels;
    if (indexes.isEmpty() || indexes.back() != -1)
        indexes << -1;
    report->setData(view.GetCaptureLists(), view.LabelTable(), indexes.constData(), view.GetTriggerTimeStamp(),
                    window.IsClockedMode());
    return report;
}

} // namespace

void RegisterTransitionReport()
{
    SetTransitionReportMaker(MakeTransitionReport);
    SetTransitionReportReset([](QAbstractTableModel *report) {
        if (auto *r = qobject_cast<LaTransitionReport *>(report))
            r->Reset();
    });
    // Null passes no new start time; the call is made so that the report takes up a changed time
    // mode.
    SetTransitionReportTimeModeRefresh([](QAbstractTableModel *report) {
        if (auto *r = qobject_cast<LaTransitionReport *>(report))
            r->SetTimestampBase(nullptr, 0);
    });
}
