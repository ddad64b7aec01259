// Decoding throughput of the I2C plug-in through the test decode host, next to sigrok-cli on the
// same 50-million-sample capture (50 MS/s, a 400 kHz bus busy with write transactions).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"

#include <memory>

namespace {

constexpr uint64_t kRate = 50000000;
constexpr int64_t kSamples = 50000000;

const BenchCapture &busCapture()
{
    static const std::unique_ptr<BenchCapture> bus = [] {
        auto b = std::make_unique<BenchCapture>();
        I2cBusGenerator g(0, 1, 62, 100); // 62 samples per half bit: about 400 kHz
        uint8_t value = 0;
        while (g.Now() < kSamples - 20000) {
            g.Start();
            g.Address7(0x50, false);
            for (int i = 0; i < 16; ++i)
                g.Byte(value++);
            g.Stop();
            g.Idle(500);
        }
        b->capture = g.Build(kSamples - 1 - g.Now());
        b->samples = b->capture.End() + 1;
        b->raw = RawSamples(b->capture, b->samples);
        b->rate = kRate;
        return b;
    }();
    return *bus;
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
}

void BM_I2cDecodePlugin(benchmark::State &state)
{
    RunPluginDecode(state, busCapture(), "dec_i2c", configure);
}

void BM_I2cDecodeSigrok(benchmark::State &state)
{
    RunSigrokDecode(state, busCapture(), "dec_i2c", configure,
                    {"-P", "i2c:scl=0:sda=1", "-A", "i2c=address-write:data-write"});
}

} // namespace

BENCHMARK(BM_I2cDecodePlugin)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_I2cDecodeSigrok)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
