// Persistence over four channels on a 930 x 640 plot: the segments of one acquisition each
// (a sine of 930 points), Accumulate, and the memory the buffers hold with a one-second
// persistence after the slices have filled.
#include "libs/scopedraw/persist/PersistBuffer.h"

#include <benchmark/benchmark.h>

#include <QColor>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kW = 930, kH = 640, kChannels = 4;

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key)
        if (key == "VmRSS:" && status >> value)
            return value;
    return 0;
}

void BM_PersistAccumulate(benchmark::State &state)
{
    // Without a scripted clock each pass takes the real time, so slices fill as on screen.
    std::vector<PersistBuffer> buffers(kChannels);
    const long before = ResidentKiB();
    int pass = 0;
    for (auto _ : state) {
        for (int ch = 0; ch < kChannels; ++ch) {
            PersistBuffer &b = buffers[size_t(ch)];
            b.Prepare(kW, kH, 1000);
            int lastY = 0;
            for (int x = 0; x < kW; ++x) {
                const int y = int(kH / 2 + (kH / 3) * std::sin((x + pass * 7 + ch * 50) / 60.0));
                if (x > 0)
                    b.AddLine(x - 1, lastY, x, y);
                lastY = y;
            }
            b.Accumulate(QColor(255, 255, 0), false);
        }
        ++pass;
    }
    state.counters["resident_MiB"] = double(ResidentKiB() - before) / 1024.0;
    state.counters["acquisitions_per_s"] = benchmark::Counter(double(pass), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PersistAccumulate)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
