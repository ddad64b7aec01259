// The Microwire plug-in on a 93xx46A EEPROM bus (the plug-in's default part) with a 10-sample
// clock at 10 MS/s: sequential reads of 16 bytes, byte writes, erase/write enables and erases back
// to back (dense), and that traffic once every 10 ms (sparse).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_microwire/tests/MicrowireBusGenerator.h"

#include <vector>

namespace {

constexpr uint64_t kRate = 10000000;
constexpr int kAddressBits = 7, kDataBits = 8; // part 0

Capture bus(int64_t gap)
{
    MicrowireBusGenerator g;
    uint32_t value = 0;
    while (g.Now() < kBenchSamples - gap - 2000) {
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
        g.Gap(gap);
    }
    g.Gap(kBenchSamples - 21 - g.Now()); // Build adds 20
    return g.Build();
}

// CS 0, CLK 1, DI 2, DO 3, chip select active high, DI and DO on rising edges, part 0.
void configure(DecodeHost &host)
{
    host.DefaultSettings();
}

const QStringList kSigrok{"-P",
                          QString("microwire:cs=0:sk=1:si=2:so=3,eeprom93xx:addresssize=%1:wordsize=%2")
                              .arg(kAddressBits)
                              .arg(kDataBits),
                          "-A", "eeprom93xx"};

const bool registered =
    RegisterDecodeCase({"dec_microwire", "dense", kRate, 0x0F, [] { return bus(40); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_microwire", "sparse", kRate, 0x0F, [] { return bus(100000); }, configure, kSigrok});

} // namespace
