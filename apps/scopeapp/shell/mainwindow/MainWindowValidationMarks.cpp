// The EV exclusion marks the main window keeps for the current tab: the detail dialog's
// sub-entry marks and the detail table's row marks, each change shown as the row's decoration
// and written into the current window's copy of the list.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/ev/JxEVDetailDialog.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/support/ExclusionMarkRules.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include <QSet>
#include <QTabWidget>

namespace {

// The row's sub-entry count; 0 without the window or the row.
int SubCount(WfmSubWnd *sub, int item, int acquisition, int frame, int *row)
{
    *row = sub ? sub->findDetailRow(item, acquisition, frame) : -1;
    return *row >= 0 ? sub->detailRowValue(item, *row).count : 0;
}

} // namespace

void MainWindow::RefreshExclusionVisual(int item, int acquisition, int frame)
{
    WfmSubWnd *sub = activeSubWindow();
    int row = -1;
    const int n = SubCount(sub, item, acquisition, frame, &row);
    if (row < 0 || n <= 0)
        return;
    sub->setDetailRowMarkState(item, row, RowMarkDecoration(lstExclusionMarks, item, acquisition, frame, n));
    JxEVDetailDialog *dialog = sub->evDetailDialog();
    if (!dialog || dialog->isHidden() || iEVDetailItem != item)
        return;
    QSet<int32_t> marked;
    for (const EVExclusionMark &m : lstExclusionMarks)
        if (m.iDetailIdx == item && m.iAcqIdx == acquisition && m.iFrameIdx == frame) {
            if (m.iMeasIdx < 0) {
                for (int i = 0; i < n; ++i)
                    marked.insert(i);
                break;
            }
            marked.insert(m.iMeasIdx);
        }
    dialog->setMarkedRows(marked);
}

void MainWindow::PersistExclusionMarksToCurrentTab()
{
    int index = ui->tbWaveWnd ? ui->tbWaveWnd->currentIndex() : -1;
    if (index < 0)
        index = forcedWindowIndex;
    if (index >= 0 && index < waveWindows.size())
        waveWindows.at(index)->setExclusionMarks(lstExclusionMarks);
}

namespace {

void AfterChange(MainWindow &w, int item, int acquisition, int frame)
{
    w.fExclusionMarksChanged = true;
    w.RefreshExclusionVisual(item, acquisition, frame);
    w.RefreshExclusionMarkUiState();
    if (w.isExclusionPanelVisible())
        w.RefreshExclusionPanel();
    w.PersistExclusionMarksToCurrentTab();
}

} // namespace

void MainWindow::on_EVDetailMarkChanged(int, int, int iAcqIdx, int iFrameIdx, int iSubIdx, bool fMark)
{
    NoteOperation("on_EVDetailMarkChanged", iSubIdx, fMark ? 1 : 0);
    // New marks wait until results of the settings in force exist; removals always work.
    if (fExclusionMarksLocked || (fMark && bEVSettingsChanged) || iEVDetailItem < 0)
        return;
    int row = -1;
    const int n = SubCount(activeSubWindow(), iEVDetailItem, iAcqIdx, iFrameIdx, &row);
    ChangeSubEntryMark(lstExclusionMarks, iEVDetailItem, iAcqIdx, iFrameIdx, iSubIdx, fMark, n);
    AfterChange(*this, iEVDetailItem, iAcqIdx, iFrameIdx);
}

void MainWindow::on_EVDetailBulkMarkChanged(int iDetailTabIdx, int, int iWavIdx, int iFrameIdx, int, bool fMark)
{
    NoteOperation("on_EVDetailBulkMarkChanged", iDetailTabIdx, fMark ? 1 : 0);
    if (fExclusionMarksLocked || (fMark && bEVSettingsChanged))
        return;
    ChangeRowMark(lstExclusionMarks, iDetailTabIdx, iWavIdx, iFrameIdx, fMark);
    AfterChange(*this, iDetailTabIdx, iWavIdx, iFrameIdx);
}
