// Throughput of the formatters that report code calls once per row (decode, transition and
// measurement reports): one item is one formatted value.
#include "core/format/DataValueFormat.h"
#include "core/format/TimeFormat.h"
#include "core/format/UnitFormat.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// Feeds fixed pseudo-random values to the time, data, hexadecimal and frequency formatters. Each
// benchmark builds its 1024 inputs before the timed loop and formats the whole set once per
// iteration, so items are iterations times this count. The generators start from constant seeds,
// which gives every run the same inputs and keeps results comparable.
constexpr int kRows = 1024;

// Deterministic spread of values over every unit of the time table.
std::vector<double> timeValues()
{
    std::vector<double> values;
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < kRows; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits fit a double exactly, so the quotient lies in 0 to just below 1.
        const double mantissa = static_cast<double>(state >> 11) / static_cast<double>(1ull << 53);
        // The scale runs from 1 to 10^15 and repeats every 16 rows. Row 3 with a mantissa of 0.5
        // gives -500: scale 1000, and negative because the row is odd.
        double scale = 1.0;
        for (int k = 0; k < i % 16; ++k)
            scale *= 10.0;
        values.push_back((i % 2 ? -1.0 : 1.0) * mantissa * scale);
    }
    return values;
}

std::vector<uint64_t> dataValues()
{
    std::vector<uint64_t> values;
    uint64_t state = 12345;
    for (int i = 0; i < kRows; ++i) {
        // The multiplication wraps modulo 2^64, which is well defined for unsigned values, so the
        // results spread over the full 64 bits.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        values.push_back(state);
    }
    return values;
}

void BM_FormatTimeValue(benchmark::State &state)
{
    const std::vector<double> values = timeValues();
    for (auto _ : state) {
        for (double v : values)
            benchmark::DoNotOptimize(FormatTimeValue(v, 3, true));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FormatTimeValue);

// Argument: radix kind 0-4.
void BM_FormatDataValue(benchmark::State &state)
{
    const std::vector<uint64_t> values = dataValues();
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (uint64_t v : values)
            benchmark::DoNotOptimize(FormatDataValue(false, v, kind, 32));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
// Registers five separate runs, one for each kind.
BENCHMARK(BM_FormatDataValue)->DenseRange(0, 4);

// Argument: bit width.
void BM_HexText(benchmark::State &state)
{
    const std::vector<uint64_t> values = dataValues();
    const int bits = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (uint64_t v : values)
            benchmark::DoNotOptimize(HexText(v, bits));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_HexText)->Arg(8)->Arg(32)->Arg(64);

void BM_FormatFrequency(benchmark::State &state)
{
    std::vector<double> values = timeValues();
    // The time values are negative in odd rows; only their magnitudes are used as frequencies.
    for (double &v : values)
        v = v < 0 ? -v : v;
    for (auto _ : state) {
        for (double v : values)
            benchmark::DoNotOptimize(FormatFrequency(v, 3));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FormatFrequency);

} // namespace
