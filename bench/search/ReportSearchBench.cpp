// The report search over 1,000,000 rows x 8 columns, cell by cell and on the team of threads:
// cells and hits per second of a collect-all value search over cells formatted when asked, and of
// a plain-text search over cells the table holds already (what the search itself costs).
#include "apps/mixscope/logicanalyser/AdvSearchThread.h"

#include <QAbstractTableModel>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>
#include <vector>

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

// Report texts held by the table: 2^20 distinct lines, so that reading a cell costs a reference
// and the search is what is measured. So many that the team's threads, each on its own run of
// cells, do not take the same line's reference count at once.
class TextTable : public QAbstractTableModel
{
public:
    TextTable()
    {
        m_texts.reserve(1 << 20);
        for (int i = 0; i < (1 << 20); ++i)
            m_texts.push_back(QStringLiteral("Addr 0x%1 Data %2 ACK").arg(i, 2, 16, QLatin1Char('0')).arg(i % 251));
    }
    int rowCount(const QModelIndex & = QModelIndex()) const override { return 1000000; }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return 8; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        return m_texts[(index.row() * 8 + index.column()) & 0xFFFFF];
    }

private:
    std::vector<QVariant> m_texts;
};

template <typename Model>
void Search(benchmark::State &state, bool multicore, bool text)
{
    Model model;
    SEARCH_OPTION o;
    if (text) {
        o.op = kOpInclude;
        o.flags = 2 | kSingleColumn;   // plain text, case ignored
        std::strcpy(o.text, "data 25");
    } else {
        o.op = kOpValue;
        o.flags = 1 | kSingleColumn;
        std::strcpy(o.text, "1A|2B");
    }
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

void CellByCell(benchmark::State &state) { Search<CountingTable>(state, false, false); }
void Multicore(benchmark::State &state) { Search<CountingTable>(state, true, false); }
void CellByCellText(benchmark::State &state) { Search<TextTable>(state, false, true); }
void MulticoreText(benchmark::State &state) { Search<TextTable>(state, true, true); }

} // namespace

BENCHMARK(CellByCell)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(Multicore)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(CellByCellText)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(MulticoreText)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
