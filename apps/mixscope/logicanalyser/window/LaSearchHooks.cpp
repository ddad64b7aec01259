// The report search of the logic-analyser window: the search bar in the report pane, the shown
// report handed to the search, and its hits made the current cell of the report.
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"

#include "apps/mixscope/logicanalyser/AdvSearchHandler.h"
#include "apps/mixscope/logicanalyser/AdvSearchWidget.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/widgets/JxTableView.h"

#include <QHBoxLayout>
#include <QTableView>

// The handler reports back through signals, and the last connection lets any part of the window
// end a running search by emitting sigStopSearchThread, as a capture start, the cancel button and
// the destructor do.
void LaSubWindow::BuildSearch()
{
    m_pSearch = new AdvSearchHandler(this);
    m_pUi->hlNewSearch->addWidget(m_pSearch->CreateSearchWidget(m_pUi->wdNewSearch));
    connect(m_pSearch, &AdvSearchHandler::sig_StartSearch, this, &LaSubWindow::on_AdvSearchStart);
    connect(m_pSearch, &AdvSearchHandler::sig_JumpToSearch, this, &LaSubWindow::on_AdvSearchJpTo);
    connect(m_pSearch, &AdvSearchHandler::sig_SearchFinished, this, &LaSubWindow::on_AdvSearchEnd);
    connect(this, &LaSubWindow::sigStopSearchThread, m_pSearch, &AdvSearchHandler::on_ForceStopSearch);
}

// Report kinds 3 and 4 have tables of their own. For every other kind the result is null, which
// tells the callers to use m_pReportView instead.
QAbstractItemView *LaSubWindow::ShownReportTable() const
{
    if (m_iReportKind == 3)
        return m_pUi->tbMeasReport;
    if (m_iReportKind == 4)
        return m_pUi->tbTimingReport;
    return nullptr;
}

void LaSubWindow::on_AdvSearchStart(bool fUpward)
{
    // The lock is set before the search starts and is undone in ShowSearchHit, so a search that
    // ends at once still leaves the controls enabled.
    UpdateReportButtons(true);
    onSetToolbarDisable(true);
    QModelIndex current;
    if (QAbstractItemView *table = ShownReportTable())
        current = table->currentIndex();
    else
        current = m_pReportView->CurrentSourceIndex();
    // Without a current cell the search begins at row 0, column 0.
    m_pSearch->StartSearch(fUpward, current.isValid() ? current.row() : 0, current.isValid() ? current.column() : 0);
}

void LaSubWindow::ShowSearchHit(bool found, qint64 row, int column)
{
    // Unlocking comes before the test of found, because a search without a hit must release the
    // controls too.
    UpdateReportButtons(false);
    onSetToolbarDisable(false);
    if (!found)
        return;
    if (QAbstractItemView *table = ShownReportTable()) {
        if (QAbstractItemModel *m = table->model()) {
            const QModelIndex hit = m->index(int(row), column);
            table->setCurrentIndex(hit);
            table->scrollTo(hit);
        }
        // A table without a model ends here as well; the hit must not be applied to the report
        // view, which shows other rows.
        return;
    }
    if (QAbstractItemModel *m = m_pReportView->SourceModel())
        m_pReportView->scrollTo(m->index(int(row), column));
}

void LaSubWindow::on_AdvSearchJpTo(int iIndex)
{
    qint64 row = 0;
    int column = 0;
    const bool found = m_pSearch->GetSearchHitAt(iIndex, &row, &column);
    ShowSearchHit(found, row, column);
}

void LaSubWindow::on_AdvSearchEnd()
{
    qint64 row = 0;
    int column = 0;
    const bool found = m_pSearch->GetSearchHit(&row, &column);
    ShowSearchHit(found, row, column);
}
