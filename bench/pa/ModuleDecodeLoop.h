#pragma once
// The loop the module benches share: each iteration decodes the whole capture through a fresh
// session of the module into a memory record list (session set-up and tear-down untimed), and
// the records/s counter. ReaderOnly times the capture reader alone over the same block.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "core/data/jXListRAM.h"

#include <QMutex>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace pabench {

// The records of the last iteration.
inline uint64_t DecodeEachIteration(benchmark::State &state, uint32_t module, const uint8_t *data, int64_t length)
{
    uint64_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<PAProtocolSession>();
        session->Create(module);
        QMutex lock;
        auto list = std::make_unique<jXListRAM<PAReportRecord>>();
        session->GetFwData()->SetRecordLists(&lock, &lock, list.get(), list.get());
        state.ResumeTiming();
        session->RunProtocolDecode(data, length, 3);
        session->RunProtocolDecode(nullptr, 0, 0);
        state.PauseTiming();
        records = list->GetCount();
        session.reset();
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(records) * int64_t(state.iterations()));
    state.counters["records/s"] =
        benchmark::Counter(double(records) * double(state.iterations()), benchmark::Counter::kIsRate);
    return records;
}

// Seconds the bare reader takes (NextWord over the block, no module), and the data words it saw;
// wide: the block is of eight-byte records with 32-bit data words.
inline double ReaderOnlySeconds(const uint8_t *data, int64_t length, uint64_t &dataWords, bool wide = false)
{
    struct Bare : cPAFWData
    {
        Bare() : cPAFWData(nullptr) { SetWordLayout(layout); }
        bool ParseWord() override { return true; }
        void EmitRecord() override {}
        uint32_t value = 0;
        CaptureWordField layout[2] = {{&value, 23, 24, 0, 0}, {}};
    } reader;
    if (wide) {
        const CaptureWordField wideLayout[2] = {{&reader.value, 31, 32, 0, 0}, {}};
        reader.SetWordLayout(wideLayout);
    }
    reader.Prepare(length, false, wide ? 19 : 16, wide);
    const auto start = std::chrono::steady_clock::now();
    dataWords = 0;
    reader.SetSource(data, length);
    for (uint32_t code = reader.NextWord(); code != PACaptureWord::kEnd; code = reader.NextWord())
        dataWords += code == PACaptureWord::kData;
    benchmark::DoNotOptimize(reader.value);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace pabench
