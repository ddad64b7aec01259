// What an EV run costs the result table after each analysis: loading a detail model of 10,000
// rows (texts copied, rows tagged and shaded, the cell texts mirrored to the temporary file),
// in rows per second, beside a plain QStandardItemModel copy of the same model.
#include "apps/scopeapp/reports/JxRichTextTable.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>

#include <memory>

namespace {

constexpr int kRows = 10000;

void EnsureApp()
{
    static int argc = 1;
    static char name[] = "bench_scopeapp_reports";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

// Waveform number, parameter values, the measurement count and the result, frames of three.
std::unique_ptr<QStandardItemModel> DetailModel()
{
    auto m = std::make_unique<QStandardItemModel>(kRows, 6);
    m->setHorizontalHeaderLabels({"Waveform No.", "Min", "Mean", "Max", "Count", "Result"});
    for (int i = 0; i < kRows; ++i) {
        m->setItem(i, 0, new QStandardItem(QString::number(1 + i / 3)));
        m->setItem(i, 1, new QStandardItem(QStringLiteral("4.%1us").arg(i % 10)));
        m->setItem(i, 2, new QStandardItem(QStringLiteral("4.%1us").arg((i + 3) % 10)));
        m->setItem(i, 3, new QStandardItem(QStringLiteral("5.%1us").arg(i % 7)));
        m->setItem(i, 4, new QStandardItem(QStringLiteral("3")));
        m->setItem(i, 5, new QStandardItem(i % 17 == 0 ? QStringLiteral("FAIL") : QStringLiteral("PASS")));
    }
    return m;
}

void BM_DetailTableLoad(benchmark::State &state)
{
    EnsureApp();
    auto source = DetailModel();
    JxRichTextTable table(QFont(QStringLiteral("Arial"), 10), false, 5);
    for (auto _ : state)
        table.loadModel(source.get(), 5, true);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DetailTableLoad)->Unit(benchmark::kMillisecond);

void BM_PlainModelCopy(benchmark::State &state)
{
    EnsureApp();
    auto source = DetailModel();
    for (auto _ : state) {
        QStandardItemModel copy(source->rowCount(), source->columnCount());
        for (int c = 0; c < source->columnCount(); ++c)
            copy.setHorizontalHeaderItem(c, new QStandardItem(source->headerData(c, Qt::Horizontal).toString()));
        for (int r = 0; r < source->rowCount(); ++r)
            for (int c = 0; c < source->columnCount(); ++c)
                copy.setItem(r, c, new QStandardItem(source->data(source->index(r, c)).toString()));
        benchmark::DoNotOptimize(copy.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PlainModelCopy)->Unit(benchmark::kMillisecond);

} // namespace
