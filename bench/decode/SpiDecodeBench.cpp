// Decoding throughput of the SPI plug-in through the test decode host, next to sigrok-cli on the
// same 20-million-sample capture (50 MS/s, a 4-wire bus at about 2 MHz clock, 8-bit words in
// frames of 16 words).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_spi/tests/SpiBusGenerator.h"

#include <memory>

namespace {

constexpr uint64_t kRate = 50000000;
constexpr int64_t kSamples = 20000000;

const BenchCapture &busCapture()
{
    static const std::unique_ptr<BenchCapture> bus = [] {
        auto b = std::make_unique<BenchCapture>();
        SpiBusGenerator g({0, 1, 2, 3}, 0, 0, 12, true, 100);
        uint8_t value = 0;
        while (g.Now() < kSamples - 20000) {
            g.Select();
            for (int i = 0; i < 16; ++i, ++value)
                g.Word(value, uint8_t(~value), 8);
            g.Deselect();
            g.Idle(400);
        }
        const int64_t tail = kSamples - g.Now();
        b->capture = g.Build(tail);
        b->raw = g.Raw(tail);
        b->samples = b->capture.End() + 1;
        b->rate = kRate;
        return b;
    }();
    return *bus;
}

// Mode 0 (CS 0, SDI 2, SDO 3, SCK 1), rising edges, 8-bit words.
void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x1 | 0x2 | 0x40 | 0x100 | 0x800;
    host.Cfg().iChannelMap[0] = 0;
    host.Cfg().iChannelMap[1] = 2;
    host.Cfg().iChannelMap[2] = 3;
    host.Cfg().iChannelMap[3] = 1;
    host.Cfg().dwInputCount = 4;
}

void BM_SpiDecodePlugin(benchmark::State &state)
{
    RunPluginDecode(state, busCapture(), "dec_spi", configure);
}

void BM_SpiDecodeSigrok(benchmark::State &state)
{
    RunSigrokDecode(state, busCapture(), "dec_spi", configure,
                    {"-P", "spi:cs=0:clk=1:mosi=2:miso=3", "-A", "spi=mosi-data:miso-data"});
}

} // namespace

BENCHMARK(BM_SpiDecodePlugin)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SpiDecodeSigrok)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
