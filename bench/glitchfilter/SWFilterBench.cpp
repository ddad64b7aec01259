// The software glitch filter over a capture of 10^8 entries in memory, 2 and 8 bytes per sample,
// channels 0 to 7 enabled, pulses of 1 to 8 entries around a width of 8,500 ps.
//
//   BM_Filter/<bytes>: one run over new data: unfiltered and filtered block files written, every
//     block scanned on 8 channels, the lists rebuilt from the filtered files.
//   BM_FilesOnly/<bytes>: the same run with every channel off: the same block files written and
//     read back, no scan. BM_Filter's entries per second over BM_FilesOnly's is the filter's cost
//     beyond the files.
//   BM_Refilter/<bytes>: a later run on the same data with another width: the unfiltered samples
//     read back from their block files instead of the lists.
// The lists are refilled between iterations outside the timing; real time, as the run is on
// the worker's thread.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/glitchfilter/SWFilterThread.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr uint64_t kEntries = 100000000;

void FillCapture(CaptureLists &lists, uint16_t bytes)
{
    lists.Clear();
    lists.SetChannelBits(uint16_t(bytes * 8));
    constexpr uint64_t kPiece = 65536;
    std::vector<uint64_t> ts(kPiece);
    std::vector<uint8_t> samples(kPiece * bytes);
    uint64_t x = 0x9E3779B97F4A7C15ull, t = 0;
    uint8_t level = 0;
    uint32_t left[8];
    for (uint32_t &l : left)
        l = 1;
    for (uint64_t done = 0; done < kEntries; done += kPiece) {
        const uint64_t n = std::min(kPiece, kEntries - done);
        for (uint64_t i = 0; i < n; ++i) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            t += 250 * (1 + (x & 15));
            for (int c = 0; c < 8; ++c) {
                if (--left[c] == 0) {
                    level = uint8_t(level ^ (1u << c));
                    left[c] = uint32_t(1 + ((x >> (8 + 3 * c)) & 7));
                }
            }
            ts[i] = t;
            uint8_t *s = &samples[i * bytes];
            s[0] = level;
            for (uint16_t b = 1; b < bytes; ++b)
                s[b] = uint8_t((done + i) >> (10 + b));
        }
        lists.AppendEntries(ts.data(), samples.data(), n);
    }
    lists.PrepareForRead();
}

QString TempFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_glitchfilter_XXXXXX"));
    return dir.path();
}

void RunFilter(benchmark::State &state, bool channelsOn, bool refilter)
{
    const uint16_t bytes = uint16_t(state.range(0));
    CaptureLists lists;
    SWFilterThread worker;
    SWFilterJob job;
    job.pLists = &lists;
    job.sTempFolder = TempFolder();
    job.dWidthPs = channelsOn ? 8500 : 0;
    for (int c = 0; c < 8 && channelsOn; ++c)
        job.aiEnable[size_t(c)] = 1;
    for (auto _ : state) {
        state.PauseTiming();
        FillCapture(lists, bytes);
        if (refilter) {
            job.fSaveUnfiltered = true;
            job.dWidthPs = 6000;
            worker.SetJob(job);
            worker.StartRun();
            worker.wait();
            job.dWidthPs = 8500;
        }
        job.fSaveUnfiltered = !refilter;
        worker.SetJob(job);
        state.ResumeTiming();
        worker.StartRun();
        worker.wait();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kEntries));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kEntries) * (8 + bytes));
    if (lists.EntryCount() != kEntries)
        state.SkipWithError("the run did not rebuild the capture");
}

void BM_Filter(benchmark::State &state)
{
    RunFilter(state, true, false);
}

void BM_FilesOnly(benchmark::State &state)
{
    RunFilter(state, false, false);
}

void BM_Refilter(benchmark::State &state)
{
    RunFilter(state, true, true);
}

BENCHMARK(BM_Filter)->Arg(2)->Arg(8)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilesOnly)->Arg(2)->Arg(8)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refilter)->Arg(2)->Arg(8)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
