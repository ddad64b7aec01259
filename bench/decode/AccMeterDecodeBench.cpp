// The accelerometer plug-in on four-wire SPI at 10 MS/s (SPI mode 0, CS 0, CLK 1, SDI 2, SDO 3):
// back-to-back reads of the six output registers (dense) and one read every 20000 samples
// (sparse), beside sigrok-cli's spi decoder on the same bytes; and its curve view (DrawItQ) over
// a million records.
#include "bench/decode/DrawRowBench.h"
#include "plugins/dec_spi/tests/SpiBusGenerator.h"

#include "common/plugin/PluginExports.h"
#include "common/plugin/PluginGraphics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr uint64_t kRate = 10000000;

Capture bus(int64_t samples, int64_t gap)
{
    SpiBusGenerator g(SpiBusGenerator::Lines{0, 1, 2, 3}, 0, 0, 2, true, 20);
    uint32_t seed = 99;
    while (g.Now() < samples - 400 - gap) {
        g.Select();
        g.Word(0xE8, 0xFF, 8);
        for (int k = 0; k < 6; ++k) {
            seed = seed * 1103515245u + 12345u;
            g.Word(0, seed >> 24, 8);
        }
        g.Deselect();
        g.Idle(4 + gap);
    }
    return g.Build(samples - g.Now() > 0 ? samples - g.Now() : 1);
}

// The curve view of all three axes (AIS328DQ, 2 g) besides the defaults.
void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[1] = 0x38u | 0x40u | 0x80u | 1u << 12;
}

const QStringList kSigrok{"-P", "spi:cs=0:clk=1:mosi=2:miso=3:cpol=0:cpha=0:wordsize=8", "-A", "spi=mosi-data:miso-data"};

const bool registered =
    RegisterDecodeCase({"dec_accmeter", "dense", kRate, 0x0F, [] { return bus(kBenchSamples, 0); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_accmeter", "sparse", kRate, 0x0F, [] { return bus(kBenchSamples, 20000); }, configure, kSigrok}) &&
    // About 16 records a transaction of 230 samples: a million records.
    RegisterDrawRowCase("dec_accmeter", "view", kRate, [] { return bus(15000000, 0); }, configure);

} // namespace
