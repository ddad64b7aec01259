// The DisplayPort AUX module decoding 1,000,000 transactions of capture words
// (JX_BENCH_TRANSACTIONS for another count), with its detail rows off and on: native DPCD reads
// and writes of one to four bytes with their replies, I2C-over-AUX reads with data, a DEFER now
// and then. The capture is decoded in runs of 50,000 transactions, each into fresh memory record
// lists, so that the detail rows never hold the machine's memory; only the decode is timed.
//   transactions/s  AUX transactions decoded per second
//   words/s         capture words decoded per second
//   x_test_module   our words/s over the core's test module's (one record per word) on as many
//                   data words
#include "apps/mixscope/protocol/modules/dpaux/DPAuxModule.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXParam.h"
#include "apps/mixscope/protocol/modules/dpaux/tests/DPAuxBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "core/data/jXListRAM.h"

#include <QMutex>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int64_t kRun = 50000;

int64_t transactionCount()
{
    const char *v = std::getenv("JX_BENCH_TRANSACTIONS");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 1000000;
}

// One run of n transactions (requests and replies each count as one).
dpauxtest::BusWords auxTraffic(int64_t n)
{
    using namespace dpauxtest;
    BusWords w;
    for (int64_t i = 0; i < n; i += 2) {
        const uint32_t address = uint32_t((i * 7) % 0x300);
        const uint8_t v = uint8_t(i * 37);
        switch ((i / 2) % 6) {
        case 0: w.Pair(NativeRead(address, 2), Reply(0x00, {v, uint8_t(v + 1)}), 20); break;
        case 1: w.Pair(NativeWrite(address, {v}), Reply(0x00), 20); break;
        case 2: w.Pair(NativeRead(0x00200 + (address & 0xF), 4), Reply(0x00, {v, 1, 2, 3}), 20); break;
        case 3: w.Pair(I2CRead(0x50, 4, true), Reply(0x00, {v, 1, 2, 3}), 20); break;
        case 4: w.Pair(NativeWrite(0x00100, {0x14, 0x84}), Reply(0x20), 20); break;
        default: w.Pair(I2CWrite(0x50, {v}, true), Reply(0x00), 20); break;
        }
    }
    return w;
}

// Seconds for decoding the block once with a fresh session and record list; the records.
double decodeOnce(uint32_t module, const uint8_t *data, int64_t length, bool detail, uint64_t &records)
{
    auto session = std::make_unique<PAProtocolSession>();
    session->Create(module);
    if (module == DPAUXParamBlock::kProtocolId)
        session->GetParamData()[DPAUXParamBlock::kShowDetail] = detail ? 1 : 0;
    QMutex lock;
    auto list = std::make_unique<jXListRAM<PAReportRecord>>();
    session->GetFwData()->SetRecordLists(&lock, &lock, list.get(), list.get());
    const auto start = std::chrono::steady_clock::now();
    session->RunProtocolDecode(data, length, 3);
    session->RunProtocolDecode(nullptr, 0, 0);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    records = list->GetCount();
    return s;
}

// The test module's seconds for as many data words (one record each).
double testModuleSeconds(uint64_t words)
{
    std::vector<uint32_t> stream(size_t(std::min<uint64_t>(words, uint64_t(kRun) * 8)));
    for (size_t i = 0; i < stream.size(); ++i)
        stream[i] = (1u << 24) | uint32_t(i & 0xFF) | 0x100u;
    RegisterTestModule(2240);
    double seconds = 0;
    uint64_t records = 0;
    for (uint64_t done = 0; done < words; done += stream.size()) {
        const uint64_t n = std::min<uint64_t>(stream.size(), words - done);
        seconds += decodeOnce(2240, reinterpret_cast<const uint8_t *>(stream.data()), int64_t(n * 4), false, records);
    }
    PAUnregisterProtocolModule(2240);
    return seconds;
}

void DPAuxModuleDecode(benchmark::State &state)
{
    const bool detail = state.range(0) != 0;
    const int64_t total = transactionCount();
    const dpauxtest::BusWords run = auxTraffic(std::min(total, kRun));
    const uint64_t runWords = run.stream.Words().size() / 2;
    RegisterDpAuxModule();
    uint64_t records = 0, words = 0, transactions = 0;
    double seconds = 0;
    for (auto _ : state) {
        for (int64_t done = 0; done < total; done += kRun) {
            uint64_t n = 0;
            seconds += decodeOnce(DPAUXParamBlock::kProtocolId, run.Data(), run.Length(), detail, n);
            records += n;
            words += runWords;
            transactions += uint64_t(std::min(total, kRun));
        }
        state.SetIterationTime(seconds);
        seconds = 0;
    }
    state.counters["transactions/s"] = benchmark::Counter(double(transactions), benchmark::Counter::kIsRate);
    state.counters["words/s"] = benchmark::Counter(double(words), benchmark::Counter::kIsRate);
    state.counters["records"] = double(records) / double(std::max<int64_t>(1, state.iterations()));
    const uint64_t perIteration = words / uint64_t(std::max<int64_t>(1, state.iterations()));
    const double test = testModuleSeconds(perIteration);
    if (test > 0)
        state.counters["x_test_module"] =
            benchmark::Counter(double(words) / (double(perIteration) / test), benchmark::Counter::kIsRate);
}

BENCHMARK(DPAuxModuleDecode)->Arg(0)->Arg(1)->ArgNames({"detail"})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
