// The transition report over 10^8 entries of 16 channels: building its rows (setData) and
// exporting it, in entries per second, against one masked memcmp pass over the same bytes.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/transitions/LaTransitionReport.h"
#include "apps/mixscope/protocol/export/cPASaveCSVDat.h"
#include "apps/mixscope/reports/saving/LaRptSaveThread.h"
#include "common/labels/CHINFO.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Times three passes over one shared capture, so that the report's cost can be read against a bare
// compare loop. Capture() builds the list once, Labels supplies the bus over channels 0..7, and
// setData and ExportPlain work from those two. Rows must exist before an export, so BM_ExportPlain
// calls setData ahead of its timed loop. Each case counts kEntries items per iteration, which
// makes the rates comparable.
constexpr uint64_t kEntries = 100000000;

// Channel 8 toggles every entry; the shown channels 0..7 change every 16th entry.
CaptureLists &Capture()
{
    static std::unique_ptr<CaptureLists> lists = [] {
        auto l = std::make_unique<CaptureLists>();
        l->UseRamLists();
        l->SetChannelBits(16);
        constexpr uint64_t kBatch = 1 << 16;
        std::vector<uint64_t> ts(kBatch);
        std::vector<uint8_t> samples(2 * kBatch);
        // Batches are appended whole: it takes 1526 of them to pass 10^8, so the list ends with
        // 1526 * 65536 = 100,007,936 entries.
        for (uint64_t base = 0; base < kEntries; base += kBatch) {
            for (uint64_t k = 0; k < kBatch; ++k) {
                const uint64_t i = base + k;
                ts[k] = i * 5000;
                // The low byte steps once per 16 entries and wraps: entries 16..31 hold 1, and
                // entry 4096 is back at 0.
                samples[2 * k] = uint8_t(i >> 4);
                samples[2 * k + 1] = uint8_t(i & 1);
            }
            l->AppendEntries(ts.data(), samples.data(), kBatch);
        }
        l->PrepareForRead();
        return l;
    }();
    return *lists;
}

struct Labels
{
    Labels()
    {
        const int32_t ch[8] = {0, 1, 2, 3, 4, 5, 6, 7};
        bus.iType = kLabelGroup;
        bus.SetChannels(ch, 8);
        std::strcpy(bus.szName, "BUS");
    }
    CHINFO bus;
    const int idx[2] = {0, -1};
};

void BM_MaskedMemcmpPass(benchmark::State &state)
{
    CaptureLists &c = Capture();
    // Dropping the second byte hides channel 8; without the mask every entry after the first would
    // count as a change.
    const uint8_t mask[2] = {0xFF, 0};
    for (auto _ : state) {
        uint8_t prev[2] = {0, 0}, cur[2];
        uint64_t changes = 0;
        for (uint64_t i = 0; i < kEntries; ++i) {
            const uint8_t *p = c.Sample(i);
            cur[0] = p[0] & mask[0];
            cur[1] = p[1] & mask[1];
            // Entry 0 equals the zeroed prev, so the first change is at entry 16 and the pass ends
            // with 6,249,999.
            if (std::memcmp(cur, prev, 2) != 0) {
                ++changes;
                std::memcpy(prev, cur, 2);
            }
        }
        benchmark::DoNotOptimize(changes);
    }
    state.SetItemsProcessed(int64_t(state.iterations() * kEntries));
}
BENCHMARK(BM_MaskedMemcmpPass)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SetData(benchmark::State &state)
{
    Labels l;
    LaTransitionReport report;
    for (auto _ : state) {
        report.setData(&Capture(), &l.bus, l.idx, 0, false);
        benchmark::DoNotOptimize(report.RowCount64());
    }
    state.SetItemsProcessed(int64_t(state.iterations() * kEntries));
    // Read after the loop, from the rows of the last setData.
    state.counters["rows"] = double(report.RowCount64());
}
BENCHMARK(BM_SetData)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportPlain(benchmark::State &state)
{
    Labels l;
    LaTransitionReport report;
    report.setData(&Capture(), &l.bus, l.idx, 0, false);
    QTemporaryDir dir;
    cPASaveCSVDat o;
    o.dwOptionFlags = 0x40;
    for (auto _ : state)
        benchmark::DoNotOptimize(report.ExportPlain(dir.filePath("t.txt"), o, ReportSaveExtras{}, nullptr));
    state.SetItemsProcessed(int64_t(state.iterations() * kEntries));
}
BENCHMARK(BM_ExportPlain)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
