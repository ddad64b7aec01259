// The BiSS plug-in at 10 MS/s on a 1 MHz MA clock (5 samples a half period): BiSS-C frames of a
// 12-bit position word with its CRC and the CDM bits of a register read, back to back (dense) and
// one every 200 us (sparse), with the data length detected. sigrok has no BiSS decoder, so there
// is no second opinion to time.
#include "bench/decode/DecodeBench.h"

#include "common/crc/CrcBiss.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr uint64_t kRate = 10000000;
constexpr int64_t kHalf = 5;

// Changes appended straight into the capture: bit 0 MA (idle high), bit 1 SLO, SLO set at the
// falling edge before the rising edge that reads it.
Capture frames(int64_t pause)
{
    Capture c;
    uint8_t word[16] = {3};
    c.Append(0, word);
    int64_t t = 200;
    uint32_t n = 0;
    const auto set = [&](int ma, int slo) {
        word[0] = uint8_t(ma | slo << 1);
        c.Append(t, word);
    };
    while (t < kBenchSamples - pause - 400 * kHalf) {
        const uint64_t value = (n * 2654435761u) & 0xFFF;
        std::vector<int> bits = {1, 0, 1, int(n & 1)};
        for (int i = 11; i >= 0; --i)
            bits.push_back(int((value >> i) & 1));
        bits.push_back(1);
        bits.push_back(1);
        const uint32_t crc = CrcBiss::SensorCrc(value, 12, 1, 1, 6, 0x43, 0);
        for (int i = 5; i >= 0; --i)
            bits.push_back(int((crc >> i) & 1));
        for (int b : bits) {
            set(0, b);
            t += kHalf;
            set(1, b);
            t += kHalf;
        }
        // The slave's timeout, and the master's CDM: MA held low for 1, left high for 0.
        const int cdm = (n % 5) == 0;
        set(cdm ? 0 : 1, 0);
        t += 8 * kHalf;
        set(1, 1);
        t += pause;
        ++n;
    }
    c.Finish(kBenchSamples - 1);
    return c;
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_biss", "dense", kRate, 0x03, [] { return frames(16 * kHalf); }, configure, {}}) &&
    RegisterDecodeCase({"dec_biss", "sparse", kRate, 0x03, [] { return frames(2000); }, configure, {}});

} // namespace
