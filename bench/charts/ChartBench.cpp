// The chart series' hot paths: appending points (a block written to the store file every 4,096)
// and drawing a window at 1,000 pixels. A block inside one pixel column is merged from its
// summary without being read, so a draw reads at most about one block per column: its cost
// grows with the count only until a column holds a block's worth of points (about 4 x 10^6 at
// this width), and 3 x 10^7 points draw as fast as 10^7.
#include "apps/mixscope/widgets/charts/GraphSeries.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

// The store files go below a home folder of the benchmark's own.
QGuiApplication &application()
{
    static QTemporaryDir home;
    static int argc = 1;
    static char name[] = "bench_charts";
    static char *argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static const bool homeSet = [] {
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config"));
        return true;
    }();
    (void)homeSet;
    static QGuiApplication app(argc, argv);
    return app;
}

// Five periods of a sine over the whole series, so that every count draws the same picture.
GraphPoint pointAt(qint64 i, qint64 points)
{
    return GraphPoint{quint64(i) * 1000000, 50.0 + 40.0 * std::sin(31.4159 * double(i) / double(points))};
}

GraphSeries &filled(qint64 points)
{
    static std::map<qint64, std::unique_ptr<GraphSeries>> cache;
    std::unique_ptr<GraphSeries> &series = cache[points];
    if (!series) {
        series = GraphSeries::Create("bench");
        for (qint64 i = 0; i < points; ++i)
            series->AddPoint(pointAt(i, points));
    }
    return *series;
}

void BM_AddPoints(benchmark::State &state)
{
    application();
    const qint64 points = state.range(0);
    for (auto _ : state) {
        auto series = GraphSeries::Create("bench");
        for (qint64 i = 0; i < points; ++i)
            series->AddPoint(pointAt(i, points));
        benchmark::DoNotOptimize(series->TotalCount());
    }
    state.SetItemsProcessed(state.iterations() * points);
    state.SetBytesProcessed(state.iterations() * points * qint64(sizeof(GraphPoint)));
}
BENCHMARK(BM_AddPoints)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DrawWholeSeries(benchmark::State &state)
{
    application();
    const qint64 points = state.range(0);
    GraphSeries &series = filled(points);
    QImage image(1000, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 1));
    quint64 reads = 0;
    for (auto _ : state) {
        const quint64 before = series.StoreReads();
        series.SetWindow(series.FirstX(), series.LastX(), series.MinY(), series.MaxY());
        series.Draw(painter, 0, 0, 1000, 300);
        reads = series.StoreReads() - before;
    }
    state.counters["block_reads_per_draw"] = double(reads);
    state.counters["vertices"] = double(series.PathVertices(0, 0, 1000, 300).size());
    state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_DrawWholeSeries)->Arg(10000)->Arg(1000000)->Arg(10000000)->Arg(30000000)->Unit(benchmark::kMillisecond);

} // namespace
