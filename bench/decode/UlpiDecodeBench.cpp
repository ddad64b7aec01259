// The ULPI plug-in at 240 MS/s (a 60 MHz clock): transmits, register accesses and received
// packets back to back (dense) and the same with long idle stretches between them (sparse), in
// ULPI mode, beside sigrok-cli's parallel decoder reading the bus bytes at the rising edges.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_ulpi/tests/UlpiBus.h"

#include <vector>

namespace {

using namespace UlpiBus;

constexpr uint64_t kRate = 240000000;

Capture traffic(int idleCycles)
{
    Writer w;
    uint8_t seed = 1;
    std::vector<uint8_t> bytes(12);
    // Each cycle is four samples; keep well inside the bench's capture.
    while (w.Now() < kBenchSamples - 4 * (idleCycles + 64)) {
        for (uint8_t &b : bytes)
            b = seed = uint8_t(seed * 37 + 11);
        w.Transmit(0x43, bytes, 1).Idle(2 + idleCycles);
        w.RegisterWrite(uint8_t(0x80 | (seed & 0x3F)), seed).RegisterRead(0xC7, seed).Idle(2);
        w.Receive({0x69, 0x85, 0x60}, 0x1E).RxCmd(0x2E).Idle(idleCycles);
    }
    return w.ToCapture(kBenchSamples - 1 - w.Now() > 100 ? kBenchSamples - 1 - w.Now() : 100);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok = {"-P", "parallel:clk=0:d0=4:d1=5:d2=6:d3=7:d4=8:d5=9:d6=10:d7=11:clock_edge=rising",
                             "-A", "parallel=items"};

const bool registered =
    RegisterDecodeCase({"dec_ulpi", "dense", kRate, 0xFF, [] { return traffic(0); }, configure, kSigrok, 2, true}) &&
    RegisterDecodeCase({"dec_ulpi", "sparse", kRate, 0xFF, [] { return traffic(2000); }, configure, kSigrok, 2, true});

} // namespace
