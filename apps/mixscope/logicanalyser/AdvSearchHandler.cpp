/*
 * Connects the search bar, the worker thread and the analyser window's code. A request from the
 * bar goes out as a signal, and StartSearch then either answers from the hits it already has or
 * starts a worker that refills m_hits. Both ways end in on_SearchFinished, after which the hits
 * are read with GetSearchHit or GetSearchHitAt. The worker writes straight into m_hits and polls
 * m_stop, so a running worker has to be stopped and waited for before either is reused.
 */
#include "apps/mixscope/logicanalyser/AdvSearchHandler.h"

#include "apps/mixscope/logicanalyser/AdvSearchThread.h"
#include "apps/mixscope/logicanalyser/AdvSearchWidget.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QTimer>

AdvSearchHandler::AdvSearchHandler(QObject *parentWindow)
    : QObject(parentWindow), m_pProgressTimer(new QTimer(this))
{
    // A search never ran: the first start always searches.
    m_lastOptions.op = -1;
    connect(m_pProgressTimer, &QTimer::timeout, this, &AdvSearchHandler::on_ProgressTimer);
}

AdvSearchHandler::~AdvSearchHandler()
{
    StopWorker();
}

// The flag is raised before the wait, otherwise the wait would last for the whole walk.
// Disconnecting keeps the stopped worker's finish from being reported as a result; its own
// deleteLater connection has the worker as receiver and stays.
void AdvSearchHandler::StopWorker()
{
    if (!m_pWorker)
        return;
    m_stop.store(1, std::memory_order_relaxed);
    disconnect(m_pWorker, nullptr, this, nullptr);
    m_pWorker->wait();
    m_pWorker = nullptr;   // it deletes itself later, or goes with this handler
}

AdvSearchWidget *AdvSearchHandler::CreateSearchWidget(QWidget *parent)
{
    // The bar edits m_options through this pointer, so the options must outlive its use of them.
    // m_pWidget is a QPointer and turns null when the parent deletes the bar, hence the checks
    // before each use.
    auto *widget = new AdvSearchWidget(&m_options, parent);
    m_pWidget = widget;
    connect(widget, &AdvSearchWidget::sig_UpdateSearchOption, this, &AdvSearchHandler::on_SearchOptionUpdated);
    connect(widget, &AdvSearchWidget::sig_ForceStopSearch, this, &AdvSearchHandler::on_ForceStopSearch);
    // Passed on instead of handled here, because StartSearch needs a current row and column that
    // the bar does not send.
    connect(widget, &AdvSearchWidget::sig_StartSearch, this, &AdvSearchHandler::sig_StartSearch);
    connect(widget, &AdvSearchWidget::sig_JpToSearch, this, &AdvSearchHandler::sig_JumpToSearch);
    widget->SetSearchModel(m_pModel);
    return widget;
}

void AdvSearchHandler::SetSearchModel(QAbstractItemModel *model, bool collectAll)
{
    m_pModel = model;
    m_fCollectAll = collectAll;
    if (m_pWidget)
        m_pWidget->SetSearchModel(model);
}

void AdvSearchHandler::FocusSearchInput()
{
    if (m_pWidget)
        m_pWidget->FocusSearchInput();
}

void AdvSearchHandler::RetranslateSearchWidget()
{
    if (m_pWidget)
        m_pWidget->Retranslate();
}

// Relies on the hits being in reading order, so one comparison with the outermost hit is enough.
// With hits in rows 3 and 8 and the position in row 5, both directions succeed; from row 9 a
// downward search finds nothing beyond.
bool AdvSearchHandler::HitBeyondCurrent() const
{
    if (m_hits.isEmpty())
        return false;
    if (m_fUpward)
        return SearchBefore(m_hits.first().row, m_hits.first().column, m_iRow, m_iColumn);
    return SearchBefore(m_iRow, m_iColumn, m_hits.last().row, m_hits.last().column);
}

void AdvSearchHandler::StartSearch(bool upward, qint64 row, int column)
{
    if (!m_pWidget)
        return;
    // Comes before anything else is changed: the old worker may still be appending to m_hits,
    // which the new one clears.
    StopWorker();
    m_fUpward = upward;
    m_iRow = row;
    m_iColumn = column;

    const bool optionsChanged = m_options != m_lastOptions;
    const bool modelChanged = m_pModel != m_pLastModel;
    const qint64 rows = m_pModel ? m_pModel->rowCount() : 0;
    const int columns = m_pModel ? m_pModel->columnCount() : 0;
    const bool sizeChanged = rows != m_iLastRows || columns != m_iLastColumns;
    // An interrupted collect-all search leaves only the first part of the hits. If it stopped
    // after rows 3 and 8, a step down from row 5 can use row 8, but one from row 9 has to search
    // again.
    const bool cacheUsable = !(m_fInterrupted && !HitBeyondCurrent());
    if (m_fCollectAll && !optionsChanged && !modelChanged && !sizeChanged && cacheUsable) {
        // Called directly, so on this path sig_SearchFinished is emitted before StartSearch
        // returns.
        on_SearchFinished();
        return;
    }

    m_pWidget->SetBusy();
    m_fInterrupted = false;
    m_stop.store(0, std::memory_order_relaxed);
    auto *worker = new AdvSearchThread(&m_stop, m_pModel, m_iRow, m_iColumn, m_fCollectAll, this);
    // The worker copies the options, so edits in the bar during the walk do not reach it, but it
    // keeps the pointer to m_hits.
    worker->SetSearchOption(m_options, m_fUpward, &m_hits);
    // A worker stopped for a newer search may still deliver its finish: only the running one counts.
    connect(worker, &QThread::finished, this, [this, worker] {
        if (worker == m_pWorker)
            on_SearchFinished();
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    m_pWorker = worker;
    worker->start(QThread::InheritPriority);
    m_pProgressTimer->start(kProgressIntervalMs);
    m_lastOptions = m_options;
    m_pLastModel = m_pModel;
    m_iLastRows = rows;
    m_iLastColumns = columns;
}

void AdvSearchHandler::on_SearchFinished()
{
    m_pProgressTimer->stop();
    if (m_pWorker)
        m_pWorker->wait();   // finished has been emitted; the hit list is complete
    if (m_pWidget)
        m_pWidget->SetSearchResult(HitBeyondCurrent());
    // Cleared before the signal, so that a slot asking IsSearching() gets false.
    m_pWorker = nullptr;
    emit sig_SearchFinished();
}

// Picks the nearest hit beyond the position, or the outermost hit in that direction if there is
// none, so a list with hits always gives one. With hits in rows 3, 8 and 12 and the position in
// row 5, down gives index 1 and up gives index 0; down from the last hit stays at index 2.
bool AdvSearchHandler::GetSearchHit(qint64 *row, int *column)
{
    if (m_hits.isEmpty())
        return false;
    int index = -1;
    if (!m_fUpward) {
        for (int i = 0; i < m_hits.size() && index < 0; ++i)
            if (SearchBefore(m_iRow, m_iColumn, m_hits[i].row, m_hits[i].column))
                index = i;
        if (index < 0)
            index = m_hits.size() - 1;
    } else {
        for (int i = m_hits.size() - 1; i >= 0 && index < 0; --i)
            if (SearchBefore(m_hits[i].row, m_hits[i].column, m_iRow, m_iColumn))
                index = i;
        if (index < 0)
            index = 0;
    }
    if (row)
        *row = m_hits[index].row;
    if (column)
        *column = m_hits[index].column;
    // The index has a meaning only when the list covers the whole table.
    if (m_fCollectAll && m_pWidget)
        m_pWidget->SetHitIndex(index, m_hits.size());
    return true;
}

bool AdvSearchHandler::GetSearchHitAt(int index, qint64 *row, int *column) const
{
    if (index < 0 || index >= m_hits.size())
        return false;
    if (row)
        *row = m_hits[index].row;
    if (column)
        *column = m_hits[index].column;
    return true;
}

// Nothing to do: the bar has already written the change into m_options, and StartSearch compares
// them with those of the last search.
void AdvSearchHandler::on_SearchOptionUpdated() {}

void AdvSearchHandler::on_ProgressTimer()
{
    if (!m_pWorker || !m_pWidget)
        return;
    const qint64 r = m_pWorker->GetCurrentRow();
    const qint64 n = m_pModel ? m_pModel->rowCount() : 0;
    // Multiplied before dividing, in 64 bits: row 250 of 1000 gives 25. An empty table gives 0
    // instead of a division by zero.
    const int percent = n ? int(r * 100 / n) : 0;
    const QString text = QCoreApplication::translate("AdvSearchHandler", "Searching") + QStringLiteral("...") +
                         QString::number(r) + QLatin1Char('/') + QString::number(n);
    m_pWidget->SetProgress(text, percent);
}

// Raises the flag and returns without waiting; the worker ends by itself and its partial list
// arrives through on_SearchFinished. The mark is set only while a worker exists, so a late click
// does not brand a complete list as partial.
void AdvSearchHandler::on_ForceStopSearch()
{
    m_stop.store(1, std::memory_order_relaxed);
    if (m_pWorker)
        m_fInterrupted = true;
}
