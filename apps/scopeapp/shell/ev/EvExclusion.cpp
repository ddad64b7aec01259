// The EV exclusion marks kept for the current tab: the detail dialog's sub-entry marks and the
// detail table's row marks, each change shown as the row's decoration and written into the
// current window's copy of the list; the "Exclude List" of the side panel shown in place of the
// run settings while it is open; and the re-analysis, which copies the original reports into
// modified ones, takes the excluded packets out and recomputes the statistics from what is left,
// after the capture log (when there is one) has been decoded again with the settings in force.

#include "apps/scopeapp/shell/ev/EvValidation.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/ev/JxEVDetailDialog.h"
#include "apps/scopeapp/reports/EVRowValue.h"
#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/support/EVReanalysis.h"
#include "apps/scopeapp/shell/support/ExclusionMarkRules.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <deque>

namespace {

// The row's sub-entry count; 0 without the window or the row.
int SubCount(WfmSubWnd *sub, int item, int acquisition, int frame, int *row)
{
    *row = sub ? sub->findDetailRow(item, acquisition, frame) : -1;
    // The count is returned and the row goes out through the pointer, so a caller can tell a
    // missing row (-1) from a row that is there but has no sub-entries.
    return *row >= 0 ? sub->detailRowValue(item, *row).count : 0;
}

} // namespace

// Works out the row's look from the whole of lstExclusionMarks instead of from the change just
// made, so the same call serves after adding, removing or re-analysing. It alters no marks, and
// the list must already be up to date when it is called.
void EvValidation::RefreshExclusionVisual(int item, int acquisition, int frame)
{
    WfmSubWnd *sub = activeSubWindow();
    int row = -1;
    const int n = SubCount(sub, item, acquisition, frame, &row);
    // A mark can outlive its row. Such a mark stays in the list and is only skipped here.
    if (row < 0 || n <= 0)
        return;
    sub->setDetailRowMarkState(item, row, RowMarkDecoration(lstExclusionMarks, item, acquisition, frame, n));
    JxEVDetailDialog *dialog = sub->evDetailDialog();
    // The detail dialog follows only while it is visible and its item, kept in iEVDetailItem, is
    // the one being refreshed.
    if (!dialog || dialog->isHidden() || iEVDetailItem != item)
        return;
    QSet<int32_t> marked;
    for (const EVExclusionMark &m : lstExclusionMarks)
        if (m.iDetailIdx == item && m.iAcqIdx == acquisition && m.iFrameIdx == frame) {
            // A negative iMeasIdx stands for the whole row, so every sub-entry counts as marked:
            // with n = 3 the set becomes 0, 1, 2. Nothing could be added after that, which is why
            // the search stops.
            if (m.iMeasIdx < 0) {
                for (int i = 0; i < n; ++i)
                    marked.insert(i);
                break;
            }
            marked.insert(m.iMeasIdx);
        }
    // The set is handed over even when it is empty; that is how the dialog learns that the last
    // mark of the row has gone.
    dialog->setMarkedRows(marked);
}

void EvValidation::PersistExclusionMarksToCurrentTab()
{
    // The tab index doubles as the index into the window list, so both must keep the same order.
    // The forced index is asked for only when there is no current tab, and an index outside the
    // list stores nothing.
    int index = ui->tbWaveWnd ? ui->tbWaveWnd->currentIndex() : -1;
    if (index < 0)
        index = m_hooks.forcedIndex();
    const QList<WfmSubWnd *> waveWindows = m_hooks.windows();
    if (index >= 0 && index < waveWindows.size())
        waveWindows.at(index)->setExclusionMarks(lstExclusionMarks);
}

// Common tail of both mark handlers, to be called once lstExclusionMarks holds the new state. Each
// step reads that list, so calling it before the change would show and store the old marks.
void EvValidation::AfterMarkChange(int item, int acquisition, int frame)
{
    fExclusionMarksChanged = true;
    RefreshExclusionVisual(item, acquisition, frame);
    RefreshExclusionMarkUiState();
    // A hidden panel is not rebuilt and may lag behind the marks; on_btnEVMarkList_clicked fills
    // it again before opening it.
    if (exclusionPanelVisible)
        RefreshExclusionPanel();
    PersistExclusionMarksToCurrentTab();
}

// The dialog reports acquisition, frame and sub-entry but not the item, which is taken from
// iEVDetailItem; a negative value there means no item is open and the change is dropped.
void EvValidation::on_EVDetailMarkChanged(int iAcqIdx, int iFrameIdx, int iSubIdx, bool fMark)
{
    NoteOperation("on_EVDetailMarkChanged", iSubIdx, fMark ? 1 : 0);
    // New marks wait until results of the settings in force exist; removals always work.
    if (fExclusionMarksLocked || (fMark && bEVSettingsChanged) || iEVDetailItem < 0)
        return;
    int row = -1;
    // A whole-row mark stores only a negative index and not how many sub-entries it covers, so the
    // row's count is looked up here and passed along. It is 0 when the row is not found.
    const int n = SubCount(activeSubWindow(), iEVDetailItem, iAcqIdx, iFrameIdx, &row);
    ChangeSubEntryMark(lstExclusionMarks, iEVDetailItem, iAcqIdx, iFrameIdx, iSubIdx, fMark, n);
    AfterMarkChange(iEVDetailItem, iAcqIdx, iFrameIdx);
}

void EvValidation::on_EVDetailBulkMarkChanged(int iDetailTabIdx, int iWavIdx, int iFrameIdx, bool fMark)
{
    NoteOperation("on_EVDetailBulkMarkChanged", iDetailTabIdx, fMark ? 1 : 0);
    // The lock stops adding and removing alike, while changed settings stop only adding. The item
    // comes with the call here, so no open dialog is required.
    if (fExclusionMarksLocked || (fMark && bEVSettingsChanged))
        return;
    ChangeRowMark(lstExclusionMarks, iDetailTabIdx, iWavIdx, iFrameIdx, fMark);
    AfterMarkChange(iDetailTabIdx, iWavIdx, iFrameIdx);
}

namespace {

// All four indices have to agree, so a sub of -1 finds only the whole-row mark. Clearing item 2,
// acquisition 5, frame 0, sub -1 leaves a mark on sub-entry 3 of the same row alone.
bool SameMark(const EVExclusionMark &m, int item, int acquisition, int frame, int sub)
{
    return m.iDetailIdx == item && m.iAcqIdx == acquisition && m.iFrameIdx == frame && m.iMeasIdx == sub;
}

} // namespace

// Builds the panel on first need; later calls return at once because pExclusionPanel is set. When
// the side panel or its vertical box layout is missing nothing is created, so callers must test
// pExclusionPanel afterwards.
void EvValidation::EnsureExclusionPanel()
{
    if (pExclusionPanel || !ui->wdSidePanelEV)
        return;
    auto *side = qobject_cast<QVBoxLayout *>(ui->wdSidePanelEV->layout());
    if (!side)
        return;
    // Qt's parent chain owns the container and, through it, the title and the list; nothing here
    // is deleted by hand.
    pExclusionContainer = new QWidget(ui->wdSidePanelEV);
    pExclusionContainer->setObjectName(QStringLiteral("wdExclusionPanel"));
    auto *box = new QVBoxLayout(pExclusionContainer);
    box->setContentsMargins(2, 2, 2, 2);
    box->setSpacing(2);
    const QFont font = ui->btnEV_2 ? ui->btnEV_2->font() : UserFont(1);
    pExclusionContainer->setFont(font);
    pExclusionPanelTitle = new QLabel(QCoreApplication::translate("MainWindow", "Exclude List (0)"), pExclusionContainer);
    QFont bold = font;
    bold.setWeight(75);
    pExclusionPanelTitle->setFont(bold);
    box->addWidget(pExclusionPanelTitle);
    pExclusionPanel = new JxEVMarkListPanel(pExclusionContainer);
    box->addWidget(pExclusionPanel, 1);

    // Finds the place right after gridLayout_3: with the grid at index 2 the list goes in at 3. If
    // the grid is not a direct child of the side layout, the list goes to the top.
    int at = 0;
    for (int i = 0; i < side->count(); ++i)
        if (side->itemAt(i)->layout() == ui->gridLayout_3)
            at = i + 1;
    side->insertWidget(at, pExclusionContainer, 1);

    // Everything of the side panel but the list, the run button and the bottom button row gives
    // way while the list is shown; the expanding gaps close.
    lstExclusionHiddenWidgets.clear();
    lstExclusionSpacers.clear();
    // Walks the nested layouts level by level. Only layouts are entered, not the insides of
    // widgets, since hiding a widget hides its children too.
    std::deque<QLayout *> layouts{side};
    while (!layouts.empty()) {
        QLayout *layout = layouts.front();
        layouts.pop_front();
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem *item = layout->itemAt(i);
            if (QWidget *w = item->widget()) {
                // The container is already in the layout at this point and has to be left out, or
                // opening the list would hide the list itself. The visibility noted here is
                // replaced each time the list is opened.
                if (w != pExclusionContainer && w != ui->bnRunStopEV)
                    lstExclusionHiddenWidgets << qMakePair(QPointer<QWidget>(w), w->isVisible());
            } else if (QLayout *nested = item->layout()) {
                // Layouts that are not queued are never entered, so their widgets stay on screen
                // beside the list.
                if (nested != ui->horizontalLayout_8 && nested != ui->gridLayout_3)
                    layouts.push_back(nested);
            } else if (QSpacerItem *spacer = item->spacerItem()) {
                // The size hint must be taken now, while the spacer still has its own size. Once
                // SetExclusionPanelVisible has closed the gap the hint would read 0 by 0 and could
                // not be restored.
                if (spacer->expandingDirections() & Qt::Vertical)
                    lstExclusionSpacers << qMakePair(spacer, spacer->sizeHint());
            }
        }
    }
    pExclusionContainer->hide();
    m_hooks.attachExclusionPanel(pExclusionPanel);
}

// Swaps the list with the run settings. Showing records what was visible and hiding puts it back,
// so the calls have to alternate: a second show in a row would record the already hidden widgets
// as hidden, and the next hide would leave them that way.
void EvValidation::SetExclusionPanelVisible(bool show)
{
    EnsureExclusionPanel();
    if (!pExclusionPanel)
        return;
    pExclusionContainer->setVisible(show);
    for (auto &entry : lstExclusionHiddenWidgets) {
        // The QPointer turns null when its widget has been deleted since the panel was built.
        if (!entry.first)
            continue;
        if (show) {
            // isVisibleTo answers whether the widget would show if the side panel did, so the
            // recorded state is right even while the side panel itself is hidden; isVisible would
            // give false then.
            entry.second = entry.first->isVisibleTo(ui->wdSidePanelEV);
            entry.first->hide();
        } else {
            entry.first->setVisible(entry.second);
        }
    }
    for (const auto &entry : lstExclusionSpacers) {
        if (show)
            entry.first->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        else
            entry.first->changeSize(entry.second.width(), entry.second.height(), QSizePolicy::Minimum,
                                    QSizePolicy::Expanding);
        entry.first->invalidate();
    }
    // changeSize does not make a layout recompute by itself. The layout has to be invalidated for
    // the new spacer sizes to count, and activating it applies them at once.
    if (QLayout *side = ui->wdSidePanelEV->layout()) {
        side->invalidate();
        side->activate();
    }
    ui->wdSidePanelEV->updateGeometry();
    // UpdateEvSidePanel reads this flag for the list button, so callers refresh the UI state after
    // this method and not before.
    exclusionPanelVisible = show;
}

void EvValidation::RefreshExclusionPanel()
{
    EnsureExclusionPanel();
    if (!pExclusionPanel)
        return;
    WfmSubWnd *sub = activeSubWindow();
    // Tab names may carry rich-text tags, which the list shows without: "<b>Rise</b> " becomes
    // "Rise". Being static, the expression is compiled only once.
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QList<JxEVMarkListPanel::Entry> entries;
    for (const EVExclusionMark &m : lstExclusionMarks) {
        JxEVMarkListPanel::Entry e;
        e.tab = m.iDetailIdx;
        e.waveform = m.iAcqIdx;
        e.frame = m.iFrameIdx;
        e.measurement = m.iMeasIdx;
        // A mark may name a tab that is no longer there. Its name then stays empty and the entry
        // is still listed as stale, so the user can clear it: a mark on tab 4 with three tables
        // reads "Tab 4 (stale)".
        if (sub && m.iDetailIdx >= 0 && m.iDetailIdx < sub->detailTableCount())
            e.name = sub->detailTabName(m.iDetailIdx).remove(tags).trimmed();
        if (e.name.isEmpty())
            e.name = QCoreApplication::translate("MainWindow", "Tab %1 (stale)").arg(m.iDetailIdx);
        entries << e;
    }
    pExclusionPanel->setEntries(entries);
    pExclusionPanelTitle->setText(QCoreApplication::translate("MainWindow", "Exclude List (%1)").arg(lstExclusionMarks.size()));
}

void EvValidation::ReapplyAllExclusionVisuals()
{
    QSet<QString> seen;
    for (const EVExclusionMark &m : lstExclusionMarks) {
        // Several marks can share a row, and RefreshExclusionVisual scans them all in one call, so
        // each row is done once. The dashes keep 1-12-3 apart from 11-2-3.
        const QString key = QStringLiteral("%1-%2-%3").arg(m.iDetailIdx).arg(m.iAcqIdx).arg(m.iFrameIdx);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        RefreshExclusionVisual(m.iDetailIdx, m.iAcqIdx, m.iFrameIdx);
    }
}

void EvValidation::RefreshExclusionMarkUiState()
{
    // Must be set before UpdateEvSidePanel, which reads this count and not the list itself.
    exclusionMarkCount = lstExclusionMarks.size();
    // The side panel's states (the list button, settings, free run and stop) follow the marks.
    UpdateEvSidePanel();
    const bool marks = !lstExclusionMarks.isEmpty();
    if (reAnalysisMode || marks) {
        ui->bnRunStopEV->setText(QCoreApplication::translate("MainWindow", "Re-Analysis"));
        ui->bnRunStopEV->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    } else {
        ui->bnRunStopEV->setText(QString());
        ui->bnRunStopEV->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

void EvValidation::on_btnEVMarkList_clicked()
{
    NoteOperation("on_btnEVMarkList_clicked", 0, 0);
    // Without marks the click can still close an open list, but it does not open an empty one.
    if (lstExclusionMarks.isEmpty() && !exclusionPanelVisible)
        return;
    if (!exclusionPanelVisible)
        RefreshExclusionPanel();
    SetExclusionPanelVisible(!exclusionPanelVisible);
    // Runs after the switch, because the list button's enabled state depends on whether the panel
    // is now open.
    RefreshExclusionMarkUiState();
}

void EvValidation::on_ExclusionPanelClearRequested(const QList<JxEVMarkListPanel::Entry> &selected)
{
    NoteOperation("on_ExclusionPanelClearRequested", selected.size(), 0);
    if (fExclusionMarksLocked || selected.isEmpty())
        return;
    // Collects each touched row once, so clearing five sub-entries of one row redraws it once. The
    // redraw waits until all erasing is done and thus shows the final marks.
    QList<std::array<int, 3>> rows;
    for (const JxEVMarkListPanel::Entry &e : selected) {
        lstExclusionMarks.erase(std::remove_if(lstExclusionMarks.begin(), lstExclusionMarks.end(),
                                               [&e](const EVExclusionMark &m) {
                                                   return SameMark(m, e.tab, e.waveform, e.frame, e.measurement);
                                               }),
                                lstExclusionMarks.end());
        const std::array<int, 3> row{e.tab, e.waveform, e.frame};
        if (!rows.contains(row))
            rows << row;
    }
    fExclusionMarksChanged = true;
    for (const auto &row : rows)
        RefreshExclusionVisual(row[0], row[1], row[2]);
    RefreshExclusionPanel();
    RefreshExclusionMarkUiState();
    PersistExclusionMarksToCurrentTab();
    // With the last mark gone the list closes itself. The button is unchecked in code, and the UI
    // state is refreshed a second time because the first pass still saw the panel as open and left
    // the button enabled.
    if (lstExclusionMarks.isEmpty()) {
        SetExclusionPanelVisible(false);
        ui->btnEVMarkList->setChecked(false);
        RefreshExclusionMarkUiState();
    }
}

void EvValidation::on_ExclusionPanelNavigateRequested(const JxEVMarkListPanel::Entry &entry)
{
    NoteOperation("on_ExclusionPanelNavigateRequested", entry.tab, entry.measurement);
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return;
    // The row is looked up before the panel closes, so an entry whose row has gone leaves the list
    // open and the view as it was.
    const int row = sub->findDetailRow(entry.tab, entry.waveform, entry.frame);
    if (row < 0)
        return;
    if (exclusionPanelVisible) {
        SetExclusionPanelVisible(false);
        RefreshExclusionMarkUiState();
    }
    // Takes the same route as a click on the row in the report, so both ways of getting there
    // behave alike.
    on_EVDetailReportClicked(entry.tab, row, entry.waveform, entry.frame);
    // A whole-row mark has no single occurrence to show.
    if (entry.measurement < 0)
        if (JxEVDetailDialog *dialog = sub->evDetailDialog())
            dialog->hide();
}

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
    // "12-3" gives 12, and a label without a dash is read whole. Text that is not a number gives
    // 0, which the caller leaves out by counting only values above 0.
    return (dash > 0 ? label.left(dash) : label).toInt();
}

} // namespace

// Starts from the original tables each time and not from the last modified ones, so exclusions do
// not pile up and a mark removed since then no longer counts.
void EvValidation::BuildModifiedReportsFromOriginal()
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
    // Widths are copied in a second pass, once the modified tables have been shown; CopyWidths
    // skips a table that is missing.
    CopyWidths(w->evOverviewTable(), w->evOverviewModTable());
    for (int i = 0; i < w->detailTableCount(); ++i)
        CopyWidths(w->detailTable(i), w->modDetailTable(i));
}

// Needs the modified tables from BuildModifiedReportsFromOriginal and does nothing without them.
// The original tables are not handed over, so they keep their rows.
void EvValidation::ApplyExclusionMarksToReport()
{
    WfmSubWnd *w = activeSubWindow();
    if (!w || !w->evOverviewModTable() || w->modDetailTableCount() == 0)
        return;
    // Gathered in tab order, so a table's position in this list is the tab index.
    QList<ModifiedDetail> details;
    for (int i = 0; i < w->modDetailTableCount(); ++i) {
        ModifiedDetail d;
        d.model = w->modDetailReportModel(i);
        d.title = w->detailTabName(i);
        details << d;
    }
    ApplyExclusionMarksToTables(w->evOverviewModTable()->tableModel(), details, lstExclusionMarks);
}

void EvValidation::RefreshModifiedBanner()
{
    WfmSubWnd *w = activeSubWindow();
    if (!w)
        return;
    w->clearModifiedTabSuffix();
    if (JxEVDetailDialog *dialog = w->evDetailDialog())
        dialog->setModified(evReportModified);
}

// Without a capture log the existing tables are enough and only the modified reports are rebuilt.
// With one, the tables are emptied and the log is replayed first, which needs the device. Both
// ways then share the steps from building the modified reports on.
void EvValidation::ReanalyseEVResults()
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
        // Stops only when there are no marks, no changed settings and no overview rows. With rows
        // present it goes on even without marks, so clearing the last mark can bring back the full
        // report.
        if (lstExclusionMarks.isEmpty() && !bEVSettingsChanged && (!overview || overview->rowCount() == 0))
            return;
    } else {
        w->clearEvOverviewTable();
        w->clearEvDetailTables();
        w->clearEvOverviewModTable();
        w->clearEvDetailModTables();
        w->clearModifiedTabSuffix();
        // Raised only for the length of the replay call; a return placed between these lines would
        // leave it set.
        evReanalysing = true;
        EVReplay(evCaptureLogPath);
        evReanalysing = false;
        // The replay may have changed the active window, so the pointer from before it is not used
        // again.
        w = activeSubWindow();
        if (!w)
            return;
    }
    // The order matters: the modified tables must exist before marks are applied to them, and
    // after a replay the original rows are new and need their decorations again.
    BuildModifiedReportsFromOriginal();
    ApplyExclusionMarksToReport();
    ReapplyAllExclusionVisuals();
    // Tested before bEVSettingsChanged is cleared, or a run with new settings but no marks would
    // not count as modified. Clearing it afterwards is also what lets the mark handlers accept new
    // marks again.
    if (!lstExclusionMarks.isEmpty() || bEVSettingsChanged)
        evReportModified = true;
    bEVSettingsChanged = false;
    fExclusionMarksChanged = false;
    RefreshExclusionPanel();

    const QList<WfmSubWnd *> waveWindows = m_hooks.windows();
    // The forced index takes precedence here, and the current tab is used only without one.
    int index = m_hooks.forcedIndex();
    if (index < 0 && !waveWindows.isEmpty() && ui->tbWaveWnd->count() > 0)
        index = ui->tbWaveWnd->currentIndex();
    WfmSubWnd *target = index >= 0 && index < waveWindows.size() ? waveWindows.at(index) : nullptr;
    if (target && target->modDetailTableCount() > 0 && acquisition()) {
        // Counts distinct acquisitions from the first modified detail table: rows of acquisitions
        // 1, 1, 2 and 5 give 3. An acquisition with no row left in that table drops out of the
        // count.
        QSet<int> acquisitions;
        if (const QAbstractItemModel *m = target->modDetailReportModel(0))
            for (int r = 0; r < m->rowCount(); ++r)
                if (const int a = RowAcquisition(m, r); a > 0)
                    acquisitions.insert(a);
        acquisition()->setTestCount(uint64_t(acquisitions.size()));
        ui->lbEVInfo->setText(QCoreApplication::translate("MainWindow", "Acquisition Count: %1\nFail Count: %2").arg(acquisitions.size()).arg(acquisition()->failCount()));
    }
    m_hooks.updateTitle();
    // Comes after the test count is set, since the side panel enables the save buttons by it.
    RefreshExclusionMarkUiState();
    if (target) {
        target->clearModifiedTabSuffix();
        if (JxEVDetailDialog *dialog = target->evDetailDialog())
            dialog->setModified(evReportModified);
    }
}
