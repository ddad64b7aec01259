// The report search over 1,000,000 rows x 8 columns, cell by cell and on the row team: cells
// and hits per second of a collect-all value search.
#include "apps/mixscope/logicanalyser/AdvSearchThread.h"

#include <QAbstractTableModel>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>

namespace {

// Cells computed from their place, so that the table costs no memory: hexadecimal counts.
class CountingTable : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex & = QModelIndex()) const override { return 1000000; }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return 8; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        return QString::number((index.row() * 8 + index.column()) & 0xFFF, 16);
    }
};

void Search(benchmark::State &state, bool multicore)
{
    CountingTable model;
    SEARCH_OPTION o;
    o.op = kOpValue;
    o.flags = 1 | kSingleColumn;
    std::strcpy(o.text, "1A|2B");
    int64_t hits = 0, cells = 0;
    for (auto _ : state) {
        std::atomic<uint8_t> stop{0};
        AdvSearchThread worker(&stop, &model, 0, 0, true);
        QList<SEARCH_HIT> results;
        worker.SetSearchOption(o, false, &results);
        worker.Walk(multicore);
        hits += results.size();
        cells += int64_t(model.rowCount()) * model.columnCount();
        benchmark::DoNotOptimize(results.size());
    }
    state.counters["hits/s"] = benchmark::Counter(double(hits), benchmark::Counter::kIsRate);
    state.counters["cells/s"] = benchmark::Counter(double(cells), benchmark::Counter::kIsRate);
}

void CellByCell(benchmark::State &state) { Search(state, false); }
void Multicore(benchmark::State &state) { Search(state, true); }

} // namespace

BENCHMARK(CellByCell)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(Multicore)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
