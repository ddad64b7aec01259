// The PWM plug-in on a line whose duty changes from period to period at 100 MS/s: 5 MHz periods
// of 20 samples (dense) and 50 kHz periods of 2000 samples (sparse), against sigrok's pwm; and its
// duty row (DrawItQ) over a million records in a row of 2000 pixels.
#include "bench/decode/DrawRowBench.h"

#include "common/plugin/PluginGraphics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr uint64_t kRate = 100000000;

// Bit 0 the PWM line: a rising edge at every period start, the high time stepping through
// 10 % .. 90 % of the period.
Capture line(int64_t period)
{
    Capture c;
    uint8_t word[16] = {};
    c.Append(0, word);
    int step = 0;
    for (int64_t t = 16; t + period < kBenchSamples - 8; t += period) {
        const int64_t high = std::max<int64_t>(1, period * (1 + step) / 10);
        step = (step + 1) % 9;
        word[0] = 1;
        c.Append(t, word);
        word[0] = 0;
        c.Append(t + high, word);
    }
    c.Finish(kBenchSamples - 1);
    return c;
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "pwm:data=0"};

// DrawItQ of the duty row over a million records (half a million periods) in 2000 pixels.
void drawRow(benchmark::State &state)
{
    DecodeHost host;
    if (!host.Load(DecodeHost::PluginPath("dec_pwm")) || !host.DefaultSettings() || !host.Bind().DrawItQ) {
        state.SkipWithError("dec_pwm is not built");
        return;
    }
    constexpr int64_t kPairs = 500000, kPeriod = 200;
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions;
    codes.reserve(2 * kPairs + 1);
    positions.reserve(2 * kPairs);
    for (int64_t k = 0; k < kPairs; ++k) {
        const uint32_t duty = uint32_t(10 + k % 80);
        codes.push_back(duty | 500000u << 8);
        codes.push_back(duty * 1000);
        positions.push_back(k * kPeriod);
        positions.push_back(k * kPeriod);
    }
    codes.push_back(0x80000000u);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.u64SampleRate = kRate;
    cfg.dwSettings[0] |= 1u << 15; // duty row
    cfg.pHostCodes = codes.data();
    cfg.pHostPositions = positions.data();
    const PluginRect rect{0, 0, 2000, 200};
    const int64_t drawn = TimeDrawItQ(state, host, rect, uint64_t(positions.back()), int32_t(positions.size()));
    state.counters["items/s"] = benchmark::Counter(double(drawn), benchmark::Counter::kIsRate);
    state.counters["records/s"] = benchmark::Counter(double(codes.size()), benchmark::Counter::kIsIterationInvariantRate);
}

const bool registered =
    RegisterDecodeCase({"dec_pwm", "dense", kRate, 0x01, [] { return line(20); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_pwm", "sparse", kRate, 0x01, [] { return line(2000); }, configure, kSigrok}) &&
    benchmark::RegisterBenchmark("Draw/dec_pwm/row", drawRow)->Unit(benchmark::kMillisecond) != nullptr;

} // namespace
