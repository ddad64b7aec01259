// Scrolling the large-table view with a repaint per step, over a 10^3- and a 10^6-row report:
// the step rate should not depend on the row count, since the inner view only ever sees the
// rows that fit. Runs under the offscreen platform.
#include "apps/mixscope/widgets/JxTableView.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

class ReportModel : public QAbstractTableModel
{
public:
    explicit ReportModel(int rows) : m_rows(rows) {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        return QString("%1:%2").arg(index.row()).arg(index.column());
    }

private:
    int m_rows;
};

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_tableview";
    static char *argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

void ScrollWithRepaint(benchmark::State &state)
{
    application();
    ReportModel model(int(state.range(0)));
    JxTableView view;
    view.resize(600, 400);
    view.show();
    view.attachModel(&model);
    QCoreApplication::sendPostedEvents();
    QScrollBar *bar = view.ScrollBar();
    int value = 0;
    for (auto _ : state) {
        value = value >= bar->maximum() ? 0 : value + 7;
        bar->setValue(value);
        // Rendered for real: an offscreen window that is not exposed would skip a repaint.
        benchmark::DoNotOptimize(view.grab());
        benchmark::DoNotOptimize(view.DataAt(0, 0));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["steps_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(ScrollWithRepaint)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
