// Re-analysis: the active window's original EV reports copied into modified ones, the excluded
// packets taken out and the statistics recomputed from what is left, after the capture log (when
// there is one) has been decoded again with the settings in force.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/reports/EVRowValue.h"
#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/support/EVReanalysis.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QSet>
#include <QTabWidget>

namespace {

void CopyWidths(JxRichTextTable *from, JxRichTextTable *to)
{
    if (!from || !to || !from->tableModel())
        return;
    for (int c = 0; c < from->tableModel()->columnCount(); ++c)
        to->setColumnWidth(c, from->columnWidth(c));
}

// A row's acquisition: its stored index, or for a row without one the number its label starts with.
int RowAcquisition(const QAbstractItemModel *m, int row)
{
    const QModelIndex first = m->index(row, 0);
    const QVariant stored = first.data(Qt::UserRole);
    const int acquisition = stored.canConvert<EVRowValue>() ? stored.value<EVRowValue>().waveform : -1;
    if (acquisition >= 0)
        return acquisition;
    const QString label = first.data().toString();
    const int dash = label.indexOf(QLatin1Char('-'));
    return (dash > 0 ? label.left(dash) : label).toInt();
}

} // namespace

void MainWindow::BuildModifiedReportsFromOriginal()
{
    WfmSubWnd *w = activeSubWindow();
    if (!w)
        return;
    if (JxRichTextTable *overview = w->evOverviewTable())
        w->showReport(QStringLiteral("EVOverviewModified"), overview->tableModel(), 4, 0, nullptr);
    for (int i = 0; i < w->detailTableCount(); ++i)
        if (JxRichTextTable *detail = w->detailTable(i))
            w->showReport(QStringLiteral("EVDetailModified-%1").arg(w->detailTabName(i)), detail->tableModel(), 5, i,
                          nullptr);
    CopyWidths(w->evOverviewTable(), w->evOverviewModTable());
    for (int i = 0; i < w->detailTableCount(); ++i)
        CopyWidths(w->detailTable(i), w->modDetailTable(i));
}

void MainWindow::ApplyExclusionMarksToReport()
{
    WfmSubWnd *w = activeSubWindow();
    if (!w || !w->evOverviewModTable() || w->modDetailTableCount() == 0)
        return;
    QList<ModifiedDetail> details;
    for (int i = 0; i < w->modDetailTableCount(); ++i) {
        ModifiedDetail d;
        d.model = w->modDetailReportModel(i);
        d.title = w->detailTabName(i);
        details << d;
    }
    ApplyExclusionMarksToTables(w->evOverviewModTable()->tableModel(), details, lstExclusionMarks);
}

void MainWindow::RefreshModifiedBanner()
{
    WfmSubWnd *w = activeSubWindow();
    if (!w)
        return;
    w->clearModifiedTabSuffix();
    if (JxEVDetailDialog *dialog = w->evDetailDialog())
        dialog->setModified(evReportModified);
}

void MainWindow::ReanalyseEVResults()
{
    NoteOperation("ReanalyseEVResults", lstExclusionMarks.size(), 0);
    WfmSubWnd *w = activeSubWindow();
    if (!w)
        return;
    const bool logged = !evCaptureLogPath.isEmpty();
    if (logged && !RequireEVDevice())
        return;
    if (!logged) {
        const QAbstractItemModel *overview = w->evOverviewTable() ? w->evOverviewTable()->tableModel() : nullptr;
        if (lstExclusionMarks.isEmpty() && !bEVSettingsChanged && (!overview || overview->rowCount() == 0))
            return;
    } else {
        w->clearEvOverviewTable();
        w->clearEvDetailTables();
        w->clearEvOverviewModTable();
        w->clearEvDetailModTables();
        w->clearModifiedTabSuffix();
        evReanalysing = true;
        EVReplay(evCaptureLogPath);
        evReanalysing = false;
        w = activeSubWindow();
        if (!w)
            return;
    }
    BuildModifiedReportsFromOriginal();
    ApplyExclusionMarksToReport();
    ReapplyAllExclusionVisuals();
    if (!lstExclusionMarks.isEmpty() || bEVSettingsChanged)
        evReportModified = true;
    bEVSettingsChanged = false;
    fExclusionMarksChanged = false;
    RefreshExclusionPanel();

    int index = forcedWindowIndex;
    if (index < 0 && !waveWindows.isEmpty() && ui->tbWaveWnd->count() > 0)
        index = ui->tbWaveWnd->currentIndex();
    WfmSubWnd *target = index >= 0 && index < waveWindows.size() ? waveWindows.at(index) : nullptr;
    if (target && target->modDetailTableCount() > 0 && acquisition) {
        QSet<int> acquisitions;
        if (const QAbstractItemModel *m = target->modDetailReportModel(0))
            for (int r = 0; r < m->rowCount(); ++r)
                if (const int a = RowAcquisition(m, r); a > 0)
                    acquisitions.insert(a);
        acquisition->setTestCount(uint64_t(acquisitions.size()));
        ui->lbEVInfo->setText(tr("Acquisition Count: %1\nFail Count: %2").arg(acquisitions.size()).arg(acquisition->failCount()));
    }
    UpdateTitle();
    RefreshExclusionMarkUiState();
    if (target) {
        target->clearModifiedTabSuffix();
        if (JxEVDetailDialog *dialog = target->evDetailDialog())
            dialog->setModified(evReportModified);
    }
}
