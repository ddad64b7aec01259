// The I3C protocol module decoding 10^6 frames of capture words (alternately a broadcast CCC
// with one data byte and a private write of two bytes; JX_BENCH_FRAMES for another count) into
// a memory record list through the session, against a plain pass over the same words that only
// counts the START words:
//   records/s    records made per second by the decode
//   starts/s     START words counted per second by the plain pass
//   x_plain      the plain pass's time over the decode's (how many times slower the decode is)
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/i3c/I3CModule.h"
#include "apps/mixscope/protocol/modules/i3c/tests/I3CBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "core/data/jXListRAM.h"

#include <QElapsedTimer>
#include <QMutex>

#include <benchmark/benchmark.h>

#include <cstdlib>

using i3ctest::BusWords;

namespace {

int64_t i3cBenchFrames()
{
    const char *v = std::getenv("JX_BENCH_FRAMES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 1000000;
}

const BusWords &i3cBenchTraffic()
{
    static const BusWords w = [] {
        BusWords b;
        const int64_t frames = i3cBenchFrames();
        b.words.reserve(size_t(frames) * 5);
        for (int64_t i = 0; i < frames; ++i) {
            if (i & 1)
                b.Start().Addr(0xA0).Wr({uint8_t(i), uint8_t(i >> 8)}).Stop();
            else
                b.Start().Addr(0xFC).Wr({0x09, uint8_t(i)}).Stop();
        }
        return b;
    }();
    return w;
}

// The plain pass: START words counted, nothing else looked at.
int64_t i3cBenchCountStarts(const BusWords &w)
{
    int64_t starts = 0;
    for (uint32_t word : w.words)
        starts += (word & I3CWord::kStart) != 0;
    return starts;
}

double i3cBenchPlainSeconds(const BusWords &w, int64_t &starts)
{
    QElapsedTimer timer;
    timer.start();
    const int rounds = 5;
    for (int r = 0; r < rounds; ++r) {
        starts = i3cBenchCountStarts(w);
        benchmark::DoNotOptimize(starts);
    }
    return double(timer.nsecsElapsed()) / 1e9 / rounds;
}

void I3CModuleDecode(benchmark::State &state)
{
    const BusWords &bus = i3cBenchTraffic();
    RegisterI3CModule();
    uint64_t records = 0;
    double decodeSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<PAProtocolSession>();
        session->Create(2460);
        // No custom static addresses: the parser reads the file of an empty settings folder.
        PASetSettingsFolderBase(QString());
        QMutex lock;
        auto list = std::make_unique<jXListRAM<PAReportRecord>>();
        session->GetFwData()->SetRecordLists(&lock, &lock, list.get(), list.get());
        QElapsedTimer timer;
        state.ResumeTiming();
        timer.start();
        session->RunProtocolDecode(bus.Data(), bus.Length(), 3);
        session->RunProtocolDecode(nullptr, 0, 0);
        decodeSeconds += double(timer.nsecsElapsed()) / 1e9;
        state.PauseTiming();
        records = list->GetCount();
        session.reset();
        list.reset();
        state.ResumeTiming();
    }
    int64_t starts = 0;
    const double plain = i3cBenchPlainSeconds(bus, starts);
    const double perRun = state.iterations() > 0 ? decodeSeconds / double(state.iterations()) : 0;
    state.SetItemsProcessed(int64_t(records) * int64_t(state.iterations()));
    state.counters["records/s"] = benchmark::Counter(double(records) * double(state.iterations()), benchmark::Counter::kIsRate);
    if (plain > 0) {
        state.counters["starts/s"] = double(starts) / plain;
        state.counters["x_plain"] = perRun / plain;
    }
}

BENCHMARK(I3CModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
