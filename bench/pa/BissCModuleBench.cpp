// The BiSS-C module decoding 1,000,000 control frames of capture words (JX_BENCH_FRAMES for
// another count) into memory record lists through the session:
//   frames/s     frames decoded per second
//   words/s      capture words (BiSS cycles) decoded per second
//   x_test       our words/s over the core's test module decoding as many words (a record for
//                every word: the floor of a module's cost per word)
// The frames: register writes of one to four bytes, register reads of two bytes, broadcast and
// addressed commands and accesses without data.
#include "apps/mixscope/protocol/modules/bissc/BissCModule.h"
#include "apps/mixscope/protocol/modules/bissc/cBissCParam.h"
#include "apps/mixscope/protocol/modules/bissc/tests/BissCBusWords.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "bench/pa/ModuleDecodeLoop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kTestModuleId = 2240;

int64_t frameCount()
{
    const char *v = std::getenv("JX_BENCH_FRAMES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 1000000;
}

bissctest::BusWords bisscTraffic(int64_t frames)
{
    using namespace bissctest;
    // The frame kinds once, then repeated: the writer is not what is measured.
    const std::vector<std::vector<uint32_t>> kinds = {
        RegisterWords(1, 0x12, 1, {0xA5}),          RegisterWords(2, 0x05, 2, {0x11, 0x22}),
        CommandWords(0x9C, 3, true),                 RegisterWords(3, 0x40, 1, {1, 2, 3, 4}),
        CommandWords(0x40, 1, false, 0x3C),          RegisterWords(0, 0x7F, 3)};
    BusWords w;
    for (int64_t i = 0; i < frames; ++i)
        w.Add(kinds[size_t(i % int64_t(kinds.size()))]);
    return w;
}

// Seconds the test module takes over n narrow data words (session set-up untimed).
double testModuleSeconds(uint64_t n)
{
    std::vector<uint32_t> words(static_cast<size_t>(n), 0u);
    for (uint64_t i = 0; i < n; ++i)
        words[size_t(i)] = (1u << 24) | (uint32_t(i) & 0xFFFF);
    RegisterTestModule(kTestModuleId);
    PAProtocolSession session;
    session.Create(kTestModuleId);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    const auto start = std::chrono::steady_clock::now();
    session.RunProtocolDecode(reinterpret_cast<const uint8_t *>(words.data()), int64_t(n * 4), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(list.GetCount());
    return seconds;
}

void BissCModuleDecode(benchmark::State &state)
{
    const int64_t frames = frameCount();
    const bissctest::BusWords bus = bisscTraffic(frames);
    RegisterBissCModule();
    pabench::DecodeEachIteration(state, BissCParamBlock::kProtocolId, bus.Data(), bus.Length());
    const uint64_t words = bus.stream.Words().size() / 2;
    state.counters["frames/s"] =
        benchmark::Counter(double(frames) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["words/s"] =
        benchmark::Counter(double(words) * double(state.iterations()), benchmark::Counter::kIsRate);
    const double test = testModuleSeconds(words);
    if (test > 0 && state.iterations() > 0) {
        state.counters["test_words/s"] = double(words) / test;
        state.counters["x_test"] = benchmark::Counter(double(words) * double(state.iterations()) / (double(words) / test),
                                                      benchmark::Counter::kIsRate);
    }
}

BENCHMARK(BissCModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
