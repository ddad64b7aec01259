// The SPI plug-in on a 4-wire bus sampled at 10 MS/s with a 1 MHz clock, 8-bit words in frames of
// 16: frame after frame (dense), and one frame every 10 ms (sparse).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_spi/tests/SpiBusGenerator.h"

namespace {

constexpr uint64_t kRate = 10000000;

Capture bus(int64_t idle)
{
    SpiBusGenerator g({0, 1, 2, 3}, 0, 0, 5, true, 100);
    uint8_t value = 0;
    while (g.Now() < kBenchSamples - idle - 2000) {
        g.Select();
        for (int i = 0; i < 16; ++i, ++value)
            g.Word(value, uint8_t(~value), 8);
        g.Deselect();
        g.Idle(idle);
    }
    return g.Build(kBenchSamples - 1 - g.Now());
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

const QStringList kSigrok{"-P", "spi:cs=0:clk=1:mosi=2:miso=3", "-A", "spi=mosi-data:miso-data"};

const bool registered =
    RegisterDecodeCase({"dec_spi", "dense", kRate, 0x0F, [] { return bus(20); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_spi", "sparse", kRate, 0x0F, [] { return bus(100000); }, configure, kSigrok});

} // namespace
