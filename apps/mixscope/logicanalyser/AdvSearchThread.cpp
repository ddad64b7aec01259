#include "apps/mixscope/logicanalyser/AdvSearchThread.h"

#include "core/settings/EnvProperties.h"

#include <QAbstractItemModel>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {
constexpr int kUseMulticore = 15;
// Cells per run of the team walk: enough that taking a run costs nothing beside testing it, few
// enough that single-hit mode finds a hit near the start at once and the team stays balanced.
constexpr qint64 kMinRunCells = 2048;
constexpr qint64 kMaxRunCells = 65536;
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
        WalkTeam(root, row, column, rows, columns);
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

// The table is cut into runs of consecutive cells in search order; each member of the team takes
// the next untaken run, so a member that the machine holds back delays only its own run, and
// nobody waits on anyone until the walk is over. Hits are kept per run and appended in run order,
// which is reading order. Single-hit mode stops taking runs beyond the first run with a hit.
void AdvSearchThread::WalkTeam(const SEARCH_COND &root, qint64 row, int column, qint64 rows, int columns)
{
    const qint64 first = row * columns + column;
    const qint64 count = m_upward ? first + 1 : rows * columns - first;
    const int processors = qMax(1, QThread::idealThreadCount());
    const qint64 runCells = qBound<qint64>(kMinRunCells, count / (qint64(processors) * 16), kMaxRunCells);
    const qint64 runs = (count + runCells - 1) / runCells;
    const int team = int(qMin<qint64>(processors, runs));

    std::vector<std::vector<SEARCH_HIT>> hits(static_cast<size_t>(runs));
    std::unique_ptr<std::atomic<bool>[]> complete(new std::atomic<bool>[size_t(runs)]);
    for (qint64 k = 0; k < runs; ++k)
        complete[size_t(k)].store(false, std::memory_order_relaxed);
    std::atomic<qint64> nextRun{0};
    std::atomic<qint64> firstHitRun{runs};
    const bool singleHit = !m_collectAll;
    const int step = m_upward ? -1 : 1;

    // The row being searched is the first row of the first unfinished run: every cell before it
    // has been tested, whichever runs the team has finished beyond it.
    std::mutex progressLock;
    qint64 donePrefix = 0;
    m_row.store(row, std::memory_order_relaxed);
    auto runDone = [&](qint64) {
        std::lock_guard<std::mutex> lock(progressLock);
        while (donePrefix < runs && complete[size_t(donePrefix)].load(std::memory_order_acquire))
            ++donePrefix;
        if (donePrefix < runs)
            m_row.store((first + donePrefix * runCells * step) / columns, std::memory_order_relaxed);
    };

    auto member = [&] {
        for (;;) {
            const qint64 k = nextRun.fetch_add(1, std::memory_order_relaxed);
            if (k >= runs || Stopped() || (singleHit && k > firstHitRun.load(std::memory_order_relaxed)))
                return;
            const qint64 begin = k * runCells;
            const qint64 end = qMin(count, begin + runCells);
            qint64 cell = first + begin * step;
            SEARCH_POS pos{m_model, cell / columns, int(cell % columns), m_upward};
            std::vector<SEARCH_HIT> &found = hits[size_t(k)];
            bool whole = true;
            for (qint64 s = begin; s < end; ++s) {
                if ((s & 1023) == 0 && Stopped()) {
                    whole = false;
                    break;
                }
                if (root.Test(pos, columns, true)) {
                    found.push_back(SEARCH_HIT{pos.row, pos.column});
                    if (singleHit) {
                        qint64 seen = firstHitRun.load(std::memory_order_relaxed);
                        while (k < seen && !firstHitRun.compare_exchange_weak(seen, k, std::memory_order_relaxed)) {
                        }
                        break;
                    }
                }
                if (!m_upward) {
                    if (++pos.column >= columns) {
                        pos.column = 0;
                        ++pos.row;
                    }
                } else if (--pos.column < 0) {
                    pos.column = columns - 1;
                    --pos.row;
                }
            }
            complete[size_t(k)].store(whole, std::memory_order_release);
            if (whole)
                runDone(k);
        }
    };

    std::vector<std::thread> others;
    others.reserve(size_t(team - 1));
    for (int i = 1; i < team; ++i)
        others.emplace_back(member);
    member();
    for (std::thread &t : others)
        t.join();

    // Runs in order up to the first one a stop left unfinished: the hits before a stop stay a
    // gap-free prefix of the whole list.
    for (qint64 k = 0; k < runs && complete[size_t(k)].load(std::memory_order_acquire); ++k) {
        for (const SEARCH_HIT &h : hits[size_t(k)]) {
            m_results->append(h);
            if (singleHit)
                return;
        }
    }
}
