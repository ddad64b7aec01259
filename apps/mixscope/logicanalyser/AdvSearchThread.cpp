#include "apps/mixscope/logicanalyser/AdvSearchThread.h"

#include "core/settings/EnvProperties.h"

#include <QAbstractItemModel>

#include <omp.h>

#include <vector>

namespace {
constexpr int kUseMulticore = 15;
}

AdvSearchThread::AdvSearchThread(const std::atomic<uint8_t> *stopFlag, const QAbstractItemModel *model, qint64 row,
                                 int column, bool collectAll, QObject *parent)
    : QThread(parent), m_stop(stopFlag), m_model(model), m_startRow(row), m_startColumn(column),
      m_collectAll(collectAll)
{
}

void AdvSearchThread::SetSearchOption(const SEARCH_OPTION &options, bool upward, QList<SEARCH_HIT> *results)
{
    m_options = options;
    m_results = results;
    m_upward = m_collectAll ? false : upward;
}

void AdvSearchThread::run()
{
    Walk(EnvSettingValue(kUseMulticore).toBool());
}

void AdvSearchThread::Walk(bool multicore)
{
    if (!m_results)
        return;
    m_results->clear();
    if (!m_model)
        return;
    const qint64 rows = m_model->rowCount();
    const int columns = m_model->columnCount();
    if (columns <= 0)
        return;

    qint64 row = 0;
    int column = 0;
    if (!m_collectAll) {
        // The cell after (or before) the current one; a column outside the table counts as its
        // nearest edge.
        row = m_startRow;
        column = qBound(-1, m_startColumn, columns);
        if (!m_upward) {
            if (++column >= columns) {
                column = 0;
                ++row;
            }
        } else {
            if (--column < 0) {
                column = columns - 1;
                --row;
            } else if (column >= columns) {
                column = columns - 1;
            }
        }
    }
    if (row < 0 || row >= rows)
        return;

    const SEARCH_COND root = CreateSearchCond(m_options);
    if (multicore)
        WalkRows(root, row, column, rows, columns);
    else
        WalkCells(root, row, column, rows, columns);
}

void AdvSearchThread::WalkCells(const SEARCH_COND &root, qint64 row, int column, qint64 rows, int columns)
{
    SEARCH_POS pos{m_model, row, column, m_upward};
    while (!Stopped()) {
        m_row.store(pos.row, std::memory_order_relaxed);
        if (root.Test(pos, columns, false)) {
            m_results->append(SEARCH_HIT{pos.row, pos.column});
            if (!m_collectAll)
                return;
        }
        if (!m_upward) {
            if (++pos.column >= columns) {
                pos.column = 0;
                if (++pos.row >= rows)
                    return;
            }
        } else {
            if (--pos.column < 0) {
                pos.column = columns - 1;
                if (--pos.row < 0)
                    return;
            }
        }
    }
}

void AdvSearchThread::WalkRows(const SEARCH_COND &root, qint64 row, int column, qint64 rows, int columns)
{
    std::vector<uint8_t> marks(static_cast<size_t>(columns));
    bool first = true;
    while (!Stopped()) {
        m_row.store(row, std::memory_order_relaxed);
        std::fill(marks.begin(), marks.end(), 0);
        // Downward the first row runs from the start column to the end, upward from the start
        // column down to 0; later rows are whole.
        const int lo = (first && !m_upward) ? column : 0;
        const int hi = (first && m_upward) ? column : columns - 1;
        const SEARCH_COND *cond = &root;
        const QAbstractItemModel *model = m_model;
        const bool upward = m_upward;
        uint8_t *out = marks.data();
        // No more workers than columns: idle workers of a narrow row only take time from the
        // others on a loaded machine.
        const int team = qMax(1, qMin(omp_get_max_threads(), hi - lo + 1));
#pragma omp parallel for schedule(static) num_threads(team)
        for (int c = lo; c <= hi; ++c)
            out[c] = cond->Test(SEARCH_POS{model, row, c, upward}, columns, true) ? 1 : 0;
        if (!m_upward) {
            for (int c = lo; c <= hi; ++c)
                if (marks[size_t(c)]) {
                    m_results->append(SEARCH_HIT{row, c});
                    if (!m_collectAll)
                        return;
                }
        } else {
            for (int c = hi; c >= lo; --c)
                if (marks[size_t(c)]) {
                    m_results->append(SEARCH_HIT{row, c});
                    if (!m_collectAll)
                        return;
                }
        }
        if (!m_collectAll && !m_results->isEmpty())
            return;
        first = false;
        row += m_upward ? -1 : 1;
        if (row < 0 || row >= rows)
            return;
    }
}
