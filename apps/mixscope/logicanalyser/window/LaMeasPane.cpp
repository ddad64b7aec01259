// The measurement report in the logic-analyser window's report pane: made on first showing, fed
// with the waveform area's labels, cursors and capture, and computed again when they change.
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"

#include "apps/mixscope/logicanalyser/AdvSearchHandler.h"
#include "apps/mixscope/logicanalyser/AdvSearchWidget.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/reports/LaMeasDataSource.h"
#include "apps/mixscope/reports/LaMeasReport.h"
#include "apps/mixscope/reports/LaMeasReportView.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/widgets/JxTableView.h"

#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

namespace {

// What the measurement report reads of the window beyond labels, cursors and lists.
class WindowMeasSource final : public LaMeasDataSource
{
public:
    explicit WindowMeasSource(LaSubWindow &window) : m_window(window) {}
    const int32_t *DecodeLabelChannels(int label, int32_t *count) override
    {
        return m_window.Waveform()->GetDecodeChannel(label, count);
    }
    // The logic-analyser window's capture carries no analog channel records.
    const AnalogChannelData *AnalogRecords(int *count) override
    {
        *count = 0;
        return nullptr;
    }
    int64_t AnalogTimeOffset() override { return 0; }
    int64_t TriggerTimestamp() override
    {
        quint64 stop = 0, trigger = 0;
        m_window.CaptureTimes(&stop, &trigger);
        return int64_t(trigger);
    }

private:
    LaSubWindow &m_window;
};

} // namespace

LaMeasDataSource *LaSubWindow::MeasSource()
{
    if (!m_pMeasSource)
        m_pMeasSource = std::make_unique<WindowMeasSource>(*this);
    return m_pMeasSource.get();
}

void LaSubWindow::FeedMeasReport()
{
    if (!m_pMeasReport)
        return;
    m_pMeasReport->SetLabelsAndCursors(m_pWaveArea->LabelTable(), m_pWaveArea->LabelCount(),
                                       &m_pWaveArea->CursorInfo());
    m_pMeasReport->SetDataSource(m_pWaveArea->GetCaptureLists(), MeasSource());
    m_pMeasReport->ScheduleCalc();
}

void LaSubWindow::on_tbMeasRpt_clicked()
{
    m_pReportView->hide();
    m_pUi->tbTimingReport->hide();
    m_pUi->bnRefreshDecode->hide();
    m_pUi->tbGoto->hide();
    m_pUi->tbMeasReport->show();
    if (!m_pMeasReport) {
        m_pMeasReport = new LaMeasReport(this);
        connect(m_pWaveArea, &WaveformArea::sig_CursorUpdate, m_pMeasReport, &LaMeasReport::OnCursorsMoved);
    }
    // A project's load may have made the report before it was first shown.
    const bool first = m_pUi->tbMeasReport->model() != m_pMeasReport;
    FeedMeasReport();
    if (first) {
        // The row buttons follow the report's own signals.
        InstallMeasReport(m_pUi->tbMeasReport, m_pMeasReport);
        m_pSearch->SetSearchModel(m_pMeasReport, true);
        m_pUi->tbMeasReport->verticalHeader()->hide();
        for (QAction *a : m_pDecodeMenu->actions())
            a->setChecked(false);
        UpdateReportButtons(false);
    }
    m_iReportKind = 3;
}

void LaSubWindow::on_tbMeasReport_clicked(const QModelIndex &index)
{
    if (index.isValid())
        m_pUi->tbMeasReport->edit(index);
}
