// Decoding throughput of the Microwire plug-in through the test decode host, next to sigrok-cli on
// the same 20-million-sample capture (20 MS/s, a 93xx46A EEPROM clocked at 2 MHz: sequential reads
// of 16 bytes, byte writes, erase/write enables and erases back to back).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_microwire/tests/MicrowireBusGenerator.h"

#include <memory>
#include <vector>

namespace {

constexpr uint64_t kRate = 20000000;
constexpr int64_t kSamples = 20000000;
constexpr int kAddressBits = 7, kDataBits = 8; // part 0, the plug-in's default

const BenchCapture &busCapture()
{
    static const std::unique_ptr<BenchCapture> bus = [] {
        auto b = std::make_unique<BenchCapture>();
        MicrowireBusGenerator g;
        uint32_t value = 0;
        while (g.Now() < kSamples - 2000) {
            std::vector<uint32_t> words;
            for (int i = 0; i < 16; ++i)
                words.push_back(value++ & 0xFF);
            g.Read(value & 0x7F, kAddressBits, words, kDataBits);
            g.Select();
            g.Instruction(0, 3u << (kAddressBits - 2), kAddressBits); // erase/write enable
            g.Release();
            g.Write(value & 0x7F, kAddressBits, value & 0xFF, kDataBits);
            g.Select();
            g.Instruction(3, value & 0x7F, kAddressBits); // erase
            g.Release();
            g.Gap(40);
        }
        b->capture = g.Build();
        b->samples = b->capture.End() + 1;
        b->raw = RawSamples(b->capture, b->samples);
        b->rate = kRate;
        return b;
    }();
    return *bus;
}

// CS 0, CLK 1, DI 2, DO 3, chip select active high, DI and DO on rising edges, part 0.
void configure(DecodeHost &host)
{
    host.DefaultSettings();
}

void BM_MicrowireDecodePlugin(benchmark::State &state)
{
    RunPluginDecode(state, busCapture(), "dec_microwire", configure);
}

void BM_MicrowireDecodeSigrok(benchmark::State &state)
{
    RunSigrokDecode(state, busCapture(), "dec_microwire", configure,
                    {"-P", QString("microwire:cs=0:sk=1:si=2:so=3,eeprom93xx:addresssize=%1:wordsize=%2")
                               .arg(kAddressBits)
                               .arg(kDataBits),
                     "-A", "eeprom93xx"});
}

} // namespace

BENCHMARK(BM_MicrowireDecodePlugin)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MicrowireDecodeSigrok)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
