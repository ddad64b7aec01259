// The "Exclude List" of the EV side panel: the exclusion marks of the current tab, shown in place
// of the side panel's run settings while it is open, with its clear and navigate requests, and the
// EV buttons whose states follow the marks.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/ev/JxEVDetailDialog.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QSpacerItem>
#include <QToolButton>

#include <deque>

namespace {

// A mark is identified by all four indices together. A whole-row mark carries a negative
// measurement index, so clearing (2, 5, 0, -1) leaves a mark on (2, 5, 0, 3) in place.
bool SameMark(const EVExclusionMark &m, int item, int acquisition, int frame, int sub)
{
    return m.iDetailIdx == item && m.iAcqIdx == acquisition && m.iFrameIdx == frame && m.iMeasIdx == sub;
}

} // namespace

// Builds the panel on first use and returns at once when it exists. Without a side panel, or with
// one whose layout is not a vertical box, pExclusionPanel stays null, which is why callers test it
// after this call.
void MainWindow::EnsureExclusionPanel()
{
    if (pExclusionPanel || !ui->wdSidePanelEV)
        return;
    auto *side = qobject_cast<QVBoxLayout *>(ui->wdSidePanelEV->layout());
    if (!side)
        return;
    pExclusionContainer = new QWidget(ui->wdSidePanelEV);
    pExclusionContainer->setObjectName(QStringLiteral("wdExclusionPanel"));
    auto *box = new QVBoxLayout(pExclusionContainer);
    box->setContentsMargins(2, 2, 2, 2);
    box->setSpacing(2);
    const QFont font = ui->btnEV_2 ? ui->btnEV_2->font() : UserFont(1);
    pExclusionContainer->setFont(font);
    pExclusionPanelTitle = new QLabel(tr("Exclude List (0)"), pExclusionContainer);
    QFont bold = font;
    bold.setWeight(75);
    pExclusionPanelTitle->setFont(bold);
    box->addWidget(pExclusionPanelTitle);
    pExclusionPanel = new JxEVMarkListPanel(pExclusionContainer);
    box->addWidget(pExclusionPanel, 1);

    int at = 0;
    // The list goes directly below gridLayout_3: found at index 2, it gives position 3. If it is
    // not among the direct items, the list goes to the top at 0.
    for (int i = 0; i < side->count(); ++i)
        if (side->itemAt(i)->layout() == ui->gridLayout_3)
            at = i + 1;
    side->insertWidget(at, pExclusionContainer, 1);

    // Everything of the side panel but the list, the run button and the bottom button row gives
    // way while the list is shown; the expanding gaps close.
    lstExclusionHiddenWidgets.clear();
    lstExclusionSpacers.clear();
    // Nested layouts are walked level by level. The children of a widget are not visited, since
    // hiding the widget hides them too. The two layouts skipped below keep their contents on
    // screen.
    std::deque<QLayout *> layouts{side};
    while (!layouts.empty()) {
        QLayout *layout = layouts.front();
        layouts.pop_front();
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem *item = layout->itemAt(i);
            if (QWidget *w = item->widget()) {
                // QPointer turns null when the widget is destroyed, which SetExclusionPanelVisible
                // checks before touching it. The visibility stored here is a first value, taken
                // again each time the list is shown.
                if (w != pExclusionContainer && w != ui->bnRunStopEV)
                    lstExclusionHiddenWidgets << qMakePair(QPointer<QWidget>(w), w->isVisible());
            } else if (QLayout *nested = item->layout()) {
                if (nested != ui->horizontalLayout_8 && nested != ui->gridLayout_3)
                    layouts.push_back(nested);
            } else if (QSpacerItem *spacer = item->spacerItem()) {
                // The size has to be kept now, because collapsing the spacer later overwrites its
                // own hint.
                if (spacer->expandingDirections() & Qt::Vertical)
                    lstExclusionSpacers << qMakePair(spacer, spacer->sizeHint());
            }
        }
    }
    pExclusionContainer->hide();
    connect(pExclusionPanel, &JxEVMarkListPanel::sig_ClearRequested, this,
            &MainWindow::on_ExclusionPanelClearRequested);
    connect(pExclusionPanel, &JxEVMarkListPanel::sig_NavigateRequested, this,
            &MainWindow::on_ExclusionPanelNavigateRequested);
}

// Swaps the side panel between its usual contents and the list. Showing records the state of each
// widget before hiding it, so two calls with true in a row would record the widgets as hidden and
// lose what to restore; the list button avoids this by toggling on exclusionPanelVisible.
void MainWindow::SetExclusionPanelVisible(bool show)
{
    EnsureExclusionPanel();
    if (!pExclusionPanel)
        return;
    pExclusionContainer->setVisible(show);
    for (auto &entry : lstExclusionHiddenWidgets) {
        if (!entry.first)
            continue;
        if (show) {
            // isVisibleTo tells whether the widget would show with the side panel, so the answer
            // holds even while the side panel itself is hidden, when isVisible would be false.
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
        // A layout does not notice changeSize by itself; the spacer and then the side layout are
        // invalidated so that activate computes the new sizes.
        entry.first->invalidate();
    }
    if (QLayout *side = ui->wdSidePanelEV->layout()) {
        side->invalidate();
        side->activate();
    }
    ui->wdSidePanelEV->updateGeometry();
    exclusionPanelVisible = show;
}

// Rebuilds the whole list from lstExclusionMarks, so it has to run after the marks change, not
// before.
void MainWindow::RefreshExclusionPanel()
{
    EnsureExclusionPanel();
    if (!pExclusionPanel)
        return;
    WfmSubWnd *sub = activeSubWindow();
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QList<JxEVMarkListPanel::Entry> entries;
    for (const EVExclusionMark &m : lstExclusionMarks) {
        JxEVMarkListPanel::Entry e;
        e.tab = m.iDetailIdx;
        e.waveform = m.iAcqIdx;
        e.frame = m.iFrameIdx;
        e.measurement = m.iMeasIdx;
        // A mark can outlive its detail table, or there may be no active window. It is still
        // listed, under a stale name, so that it can be selected and cleared. Markup is stripped
        // from real names: "CH<sub>1</sub>" becomes "CH1".
        if (sub && m.iDetailIdx >= 0 && m.iDetailIdx < sub->detailTableCount())
            e.name = sub->detailTabName(m.iDetailIdx).remove(tags).trimmed();
        if (e.name.isEmpty())
            e.name = tr("Tab %1 (stale)").arg(m.iDetailIdx);
        entries << e;
    }
    pExclusionPanel->setEntries(entries);
    pExclusionPanelTitle->setText(tr("Exclude List (%1)").arg(lstExclusionMarks.size()));
}

void MainWindow::ReapplyAllExclusionVisuals()
{
    QSet<QString> seen;
    for (const EVExclusionMark &m : lstExclusionMarks) {
        // Several marks can lie on one row, and the row needs a single refresh: (2, 5, 0, 1) and
        // (2, 5, 0, 3) share the key "2-5-0". The dashes keep 1-23 apart from 12-3.
        const QString key = QStringLiteral("%1-%2-%3").arg(m.iDetailIdx).arg(m.iAcqIdx).arg(m.iFrameIdx);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        RefreshExclusionVisual(m.iDetailIdx, m.iAcqIdx, m.iFrameIdx);
    }
}

// Called after a change to the marks or to the panel's visibility, to bring the count, the side
// panel and the run button in line with them.
void MainWindow::RefreshExclusionMarkUiState()
{
    exclusionMarkCount = lstExclusionMarks.size();
    // The side panel's states (the list button, settings, free run and stop) follow the marks.
    UpdateEvSidePanel();
    const bool marks = !lstExclusionMarks.isEmpty();
    if (reAnalysisMode || marks) {
        ui->bnRunStopEV->setText(tr("Re-Analysis"));
        ui->bnRunStopEV->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    } else {
        ui->bnRunStopEV->setText(QString());
        ui->bnRunStopEV->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

void MainWindow::on_btnEVMarkList_clicked()
{
    NoteOperation("on_btnEVMarkList_clicked", 0, 0);
    // With no marks there is nothing to open, but a list that is already open can still be closed.
    if (lstExclusionMarks.isEmpty() && !exclusionPanelVisible)
        return;
    // Filled while still hidden, so that it opens with the current marks.
    if (!exclusionPanelVisible)
        RefreshExclusionPanel();
    SetExclusionPanelVisible(!exclusionPanelVisible);
    RefreshExclusionMarkUiState();
}

void MainWindow::on_ExclusionPanelClearRequested(const QList<JxEVMarkListPanel::Entry> &selected)
{
    NoteOperation("on_ExclusionPanelClearRequested", selected.size(), 0);
    if (fExclusionMarksLocked || selected.isEmpty())
        return;
    // Distinct rows are collected first and redrawn after the loop, so that a row with several
    // cleared marks is refreshed once, against the final list.
    QList<std::array<int, 3>> rows;
    for (const JxEVMarkListPanel::Entry &e : selected) {
        // remove_if drops each equal mark, so duplicates of one entry go together.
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
    // With the last mark gone the panel closes itself. The button states are refreshed again
    // because the visibility changed after the first refresh.
    if (lstExclusionMarks.isEmpty()) {
        SetExclusionPanelVisible(false);
        ui->btnEVMarkList->setChecked(false);
        RefreshExclusionMarkUiState();
    }
}

void MainWindow::on_ExclusionPanelNavigateRequested(const JxEVMarkListPanel::Entry &entry)
{
    NoteOperation("on_ExclusionPanelNavigateRequested", entry.tab, entry.measurement);
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return;
    // The row is looked up before the panel closes, so an entry whose row cannot be found leaves
    // the list open.
    const int row = sub->findDetailRow(entry.tab, entry.waveform, entry.frame);
    if (row < 0)
        return;
    if (exclusionPanelVisible) {
        SetExclusionPanelVisible(false);
        RefreshExclusionMarkUiState();
    }
    on_EVDetailReportClicked(entry.tab, row, entry.waveform, entry.frame);
    // A whole-row mark has no single occurrence to show.
    if (entry.measurement < 0)
        if (JxEVDetailDialog *dialog = sub->evDetailDialog())
            dialog->hide();
}
