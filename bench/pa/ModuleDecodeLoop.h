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

#include <algorithm>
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

// As DecodeEachIteration, with the capture handed over in blocks of `block` bytes as the capture
// road hands it over (the first block prepares the decode, the others continue it): the reader's
// scratch grows with the block, so a capture of millions of frames in one block would not fit.
inline uint64_t DecodeEachIterationInBlocks(benchmark::State &state, uint32_t module, const uint8_t *data,
                                            int64_t length, int64_t block)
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
        for (int64_t at = 0; at < length; at += block)
            session->RunProtocolDecode(data + at, std::min(block, length - at), at == 0 ? 3 : 2);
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
// wide: the block is of eight-byte records with 32-bit data words; block: handed over in blocks of
// that many bytes, as DecodeEachIterationInBlocks does (0: at once).
inline double ReaderOnlySeconds(const uint8_t *data, int64_t length, uint64_t &dataWords, bool wide = false,
                                int64_t block = 0)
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
    if (block <= 0)
        block = length;
    reader.Prepare(std::min(length, block), false, wide ? 19 : 16, wide);
    const auto start = std::chrono::steady_clock::now();
    dataWords = 0;
    for (int64_t at = 0; at < length; at += block) {
        reader.ClearBlockState();
        reader.SetSource(data + at, std::min(block, length - at));
        for (uint32_t code = reader.NextWord(); code != PACaptureWord::kEnd; code = reader.NextWord())
            dataWords += code == PACaptureWord::kData;
    }
    benchmark::DoNotOptimize(reader.value);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace pabench
