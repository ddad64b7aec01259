#pragma once
// One report search, run off the GUI thread: walks the table cell by cell, or on a team of threads
// that each test runs of consecutive cells, and appends the hits in reading order.

#include "apps/mixscope/logicanalyser/SearchCondition.h"
#include "apps/mixscope/logicanalyser/SearchOption.h"

#include <QList>
#include <QThread>

#include <atomic>

class AdvSearchThread : public QThread, public SEARCH_COND_CREATE_HELPER
{
    Q_OBJECT

public:
    AdvSearchThread(const std::atomic<uint8_t> *stopFlag, const QAbstractItemModel *model, qint64 row, int column,
                    bool collectAll, QObject *parent = nullptr);

    // Collect-all always walks downward, whatever upward says.
    void SetSearchOption(const SEARCH_OPTION &options, bool upward, QList<SEARCH_HIT> *results);
    qint64 GetCurrentRow() const { return m_row.load(std::memory_order_relaxed); }

    // The walk itself, on the calling thread: multicore chooses the team walk.
    void Walk(bool multicore);

protected:
    // The walk the environment setting "Use Multicore Processing" chooses.
    void run() override;

private:
    bool Stopped() const { return m_stop->load(std::memory_order_relaxed) != 0; }
    void WalkCells(const SEARCH_COND &root, qint64 row, int column, qint64 rows, int columns);
    void WalkTeam(const SEARCH_COND &root, qint64 row, int column, qint64 rows, int columns);

    SEARCH_OPTION m_options;
    QList<SEARCH_HIT> *m_results = nullptr;
    const std::atomic<uint8_t> *m_stop;
    const QAbstractItemModel *m_model;
    qint64 m_startRow;
    int m_startColumn;
    bool m_collectAll;
    bool m_upward = false;
    std::atomic<qint64> m_row{0};
};
