// The decode worker's per-acquisition list builders over 10^6 samples: the 16 logic channels,
// and four analog channels thresholded into levels, in samples per second. The lines change
// every 8 to 23 samples, as a bus near the decoder's useful rate does.
#include "libs/scopecalc/scopecalc.h"
#include "libs/scopecalc/tests/DecodeInputs.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr size_t kSamples = 1000000;

std::vector<uint16_t> BusWords()
{
    std::mt19937 rng(11);
    std::vector<uint16_t> words(kSamples);
    uint16_t word = 0;
    for (size_t i = 0; i < kSamples;) {
        const size_t run = 8 + rng() % 16;
        for (size_t k = 0; k < run && i < kSamples; ++k)
            words[i++] = word;
        word ^= uint16_t(1u << (rng() % 4));
    }
    return words;
}

void BM_BuildLogicWaveList(benchmark::State &state)
{
    const WAVE_DATA wave = LogicAcquisition(BusWords(), 1000000);
    uint64_t entries = 0;
    for (auto _ : state) {
        WAVE_DATA copy;
        uint8_t flag = 1;
        WFM_LIST *list = BuildLogicWaveList(nullptr, &wave, &copy, &flag);
        entries = list ? WfmListCount(*list) : 0;
        DeleteWfmList(list);
    }
    state.SetItemsProcessed(int64_t(state.iterations() * kSamples));
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_BuildLogicWaveList)->Unit(benchmark::kMillisecond);

void BM_BuildAnalogWaveList(benchmark::State &state)
{
    // Lines at codes 100 and 200 (a code of noise) around a 1600 mV threshold at probe factor 10.
    const std::vector<uint16_t> words = BusWords();
    std::vector<std::vector<uint8_t>> codes(4, std::vector<uint8_t>(kSamples));
    for (size_t i = 0; i < kSamples; ++i)
        for (int c = 0; c < 4; ++c)
            codes[size_t(c)][i] = uint8_t(((words[i] >> c) & 1 ? 200 : 100) + int(i % 3) - 1);
    const WAVE_DATA wave = AnalogAcquisition(codes, 1000000, 0.01, 128, 10);
    const _BUS_DECODE_CFG cfg = BusDecode("SPI", {0, 1, 2, 3}, true, 1600);
    uint64_t entries = 0;
    for (auto _ : state) {
        WAVE_DATA copy;
        WFM_LIST *list = BuildAnalogWaveList(0, &wave, &cfg, &copy, nullptr);
        entries = list ? WfmListCount(*list) : 0;
        DeleteWfmList(list);
    }
    state.SetItemsProcessed(int64_t(state.iterations() * kSamples));
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_BuildAnalogWaveList)->Unit(benchmark::kMillisecond);

} // namespace
