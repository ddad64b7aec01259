// The record search of each table, driven by the toolbar's search box: the per-table search
// workers and their pulses, starting and repeating a search, find next and previous, the search
// fields offered, and the repaint of hit marks.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/search/PASearchThreads.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/subwindow/SubWindowHost.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTableView>

// Creates both search workers, whatever m_iTableCount says, and wires them to the window. With
// fReset false the stored text and field of each table survive, so the last search is still known.
void PASubWindow::StartSearchWorkers(bool fReset)
{
    // Both slots are filled in one go, so the first one stands for the pair and a second call
    // changes nothing.
    if (m_search[0])
        return;
    for (int t = 0; t < 2; ++t) {
        if (fReset) {
            m_strSearch[size_t(t)].clear();
            m_iSearchField[size_t(t)] = 0;
        }
        // The pair starts both loops and waits until they run.
        m_search[size_t(t)] = std::make_unique<PASearchThreads>();
        PASearch *search = m_search[size_t(t)]->Search();
        Wire(search, &PASearch::sig_ShowFindingUI, this, &PASubWindow::onShowFindingUI);
        Wire(search, &PASearch::sig_ShowFindItemsUI, this, &PASubWindow::onShowFindItemsUI);
        Wire(search, &PASearch::sig_ShowFindMsg, this, &PASubWindow::onShowFindMsg);
        Wire(search, &PASearch::sig_FoundRec, this, [this](int iRec) { onGotoRec(iRec); });
        // A direct connection runs CloseSearch in the thread that emits the signal, without
        // waiting for the window's event loop.
        Wire(search, &PASearch::sig_Close, this, &PASubWindow::CloseSearch, Qt::DirectConnection);
        Wire(m_search[size_t(t)]->Pulse(), &PASearchUI::sig_Close, this, &PASubWindow::CloseSearchUI,
             Qt::DirectConnection);
        // The side list gets a plain pointer; m_search keeps ownership, so the pointer is valid
        // only as long as that entry is.
        m_pSideLists->Table(t).search = search;
    }
}

// Cuts the signals before ending each worker. The entries stay in m_search, and StartSearchWorkers
// does nothing while m_search[0] is set.
void PASubWindow::StopSearchWorkers()
{
    for (int t = 0; t < 2; ++t) {
        if (!m_search[size_t(t)])
            continue;
        PASearch *search = m_search[size_t(t)]->Search();
        // Nothing the worker still sends may reach a window that is going.
        QObject::disconnect(search, nullptr, this, nullptr);
        QObject::disconnect(m_search[size_t(t)]->Pulse(), nullptr, this, nullptr);
        m_search[size_t(t)]->End();
    }
}

void PASubWindow::ClearRecordStore(int table)
{
    // The mask folds any number onto the two tables: 0 and 2 give table 0, 1 and 3 give table 1.
    PADataModel *m = m_pModel[size_t(table & 1)];
    if (!m)
        return;
    std::function<void()> run = [m] {
        QMutexLocker lock(m->TableLock());
        m->Store()->Clear();
    };
    // Each pass wraps the previous function, so with two workers the result is search 1 around
    // search 0 around the clear. Both are involved even when one table is emptied. The inner run
    // must be captured by copy: a reference would make the function call itself without end.
    for (auto &search : m_search)
        if (search)
            run = [s = search->Search(), run] { s->RunExcluded(run); };
    run();
}

void PASubWindow::ResetTableRows(int table)
{
    PADataModel *m = m_pModel[size_t(table & 1)];
    if (!m)
        return;
    // With a shared store, table 1 shows records that table 0 uses too, so resetting table 1 only
    // resets its rows and leaves the records alone.
    if (!((table & 1) && m_fSharedStore))
        ClearRecordStore(table);
    m->ResetRows();
}

void PASubWindow::on_SearchChange(const QString &Txt, QLabel *, int iFieldSelect)
{
    // Filling the field box can trigger this slot; the flag keeps that from starting a search.
    if (m_fFillingSearchFields || m_iDisplayKind != 0 || (MainWindow() && MainWindow()->isMainBusy()))
        return;
    const int t = m_iCurrentTable;
    PADataModel *model = m_pModel[size_t(t)];
    if (!model || !model->Store())
        return;
    PASearchThreads *worker = m_search[size_t(t)].get();
    // An empty text is never limited to filtered records, even while a filter is on.
    const bool onlyFiltered = IsFilterActive() && !Txt.isEmpty();
    // On an empty store the worker still gets the text, but m_strSearch stays as it was and the
    // pulse is not woken. The same text can therefore count as new once records exist.
    if (model->Store()->GetCount() == 0) {
        if (worker)
            worker->Search()->Start(model, m_pFilter[size_t(t)], model->Store(), Txt, iFieldSelect, onlyFiltered);
        return;
    }
    // Done before the repeat check, so even an unchanged search stops the table from following the
    // latest record.
    m_fFollowLatest[size_t(t)] = false;
    if (!worker)
        return;
    // Only a change of text or field starts a search; on_SearchReset clears the stored text to get
    // past this test.
    if (Txt == m_strSearch[size_t(t)] && iFieldSelect == m_iSearchField[size_t(t)])
        return;
    ResetRecordLists(0);
    m_strSearch[size_t(t)] = Txt;
    m_iSearchField[size_t(t)] = iFieldSelect;
    worker->Search()->Start(model, m_pFilter[size_t(t)], model->Store(), Txt, iFieldSelect, onlyFiltered);
    worker->Pulse()->Wake(false);
    m_fRefreshEnabled = true;
}

void PASubWindow::on_SearchNext(bool fNext)
{
    const int t = m_iCurrentTable;
    if (m_iDisplayKind != 0 || !m_search[size_t(t)])
        return;
    // Without a current row this is -1, which is passed on as the starting point.
    const int row = Table(t)->currentIndex().row();
    PASearch *search = m_search[size_t(t)]->Search();
    if (fNext)
        search->FindNext(row);
    else
        search->FindPrevious(row);
}

// Repeats the stored search of each table. on_SearchChange works on m_iCurrentTable, so the loop
// switches that member and the side lists' table, and both are put back afterwards.
void PASubWindow::on_SearchReset()
{
    ++m_iSearchResets;
    const int keep = m_iCurrentTable;
    for (int t = 0; t < m_iTableCount; ++t) {
        m_iCurrentTable = t;
        m_pSideLists->SetCurrentTable(t);
        // Forgetting the stored text makes the same text a new search.
        const QString text = m_strSearch[size_t(t)];
        m_strSearch[size_t(t)].clear();
        on_SearchChange(text, nullptr, m_iSearchField[size_t(t)]);
        // If on_SearchChange returned early, for instance because the main window is busy, the
        // text is still cleared. Putting it back keeps "abc" available for the next reset instead
        // of losing it.
        if (m_strSearch[size_t(t)].isEmpty())
            m_strSearch[size_t(t)] = text;
    }
    m_iCurrentTable = keep;
    m_pSideLists->SetCurrentTable(keep);
    m_pSideLists->RebuildFilteredBookmarks();
    OnUpdateResultWinData();
}

void PASubWindow::onShowFindingUI() { m_pToolBar->StepSearchAnimation(); }

// Announces a data change for the rows in view only, so the cost does not grow with the number of
// records.
void PASubWindow::onShowFindItemsUI()
{
    for (int t = 0; t < m_iTableCount; ++t) {
        PAFilterModel *filter = m_pFilter[size_t(t)];
        if (!filter || filter->rowCount() == 0)
            continue;
        QTableView *table = Table(t);
        const int first = table->verticalScrollBar()->value();
        // Clamped to the last row: with first 10, a page of 30 and 25 rows, min(40, 24) gives 24.
        const int last = std::min(first + table->verticalScrollBar()->pageStep(), filter->rowCount() - 1);
        if (first <= last)
            emit filter->dataChanged(filter->index(first, 0), filter->index(last, 0));
    }
}

void PASubWindow::FillSearchFields()
{
    const int t = m_iCurrentTable;
    PADataModel *model = m_pModel[size_t(t)];
    if (!model || m_iDisplayKind != 0) {
        m_pToolBar->AddSearchField(QString());
        return;
    }
    m_fFillingSearchFields = true;
    m_pToolBar->AddSearchField(QString());
    // The context and the two trailing spaces are part of the translation key; changing either
    // loses the translated text.
    m_pToolBar->AddSearchField(QCoreApplication::translate("LaToolBar", "Search All Field  "));
    // Only a second table with a store of its own uses the second set of column widths.
    const bool second = t == 1 && !m_fSharedStore;
    // Column 0 is not offered, the first untitled column ends the list, and columns of width 0 are
    // skipped. If column 2 of 1 to 3 has width 0, only the titles of 1 and 3 are added, so a
    // position in the box is not a column number.
    for (int c = 1; c < model->columnCount(); ++c) {
        const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (title.isEmpty())
            break;
        if (m_pSession->ColumnWidth(c, second) != 0)
            m_pToolBar->AddSearchField(title);
    }
    m_fFillingSearchFields = false;
}
