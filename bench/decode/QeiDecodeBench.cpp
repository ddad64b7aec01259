// The quadrature encoder plug-in at 100 MS/s with its defaults (the index used, 400 pulses a
// rotation): an encoder whose counts come every 4 to 8 samples (dense) and every 400 to 800
// (sparse), its index once a rotation, beside sigrok's graycode decoder (edges = 1600) on the
// same bytes.
#include "bench/decode/DecodeBench.h"

#include <benchmark/benchmark.h>

namespace {

constexpr uint64_t kRate = 100000000;
constexpr int64_t kCountsPerRotation = 1600;

// Changes appended straight into the capture: bit 0 A, bit 1 B (A leads), bit 2 the index from
// half a gap before to half a gap after the count that ends a rotation.
Capture turning(int64_t gap)
{
    Capture c;
    uint8_t word[16] = {};
    c.Append(0, word);
    int64_t t = 100;
    int64_t k = 0;
    static const uint8_t kStates[4] = {1, 3, 2, 0};
    while (t < kBenchSamples - 4 * gap) {
        const int64_t g = gap + (k % 5) * gap / 4;
        const uint8_t ab = kStates[k & 3];
        if ((k + 1) % kCountsPerRotation == 0) {
            word[0] = uint8_t((word[0] & 3) | 4);
            c.Append(t + g - g / 2, word);
            word[0] = uint8_t(ab | 4);
            c.Append(t + g, word);
            word[0] = ab;
            c.Append(t + g + g / 2, word);
        } else {
            word[0] = ab;
            c.Append(t + g, word);
        }
        t += g;
        ++k;
    }
    c.Finish(kBenchSamples - 1);
    return c;
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kGraycode = {"-P", "graycode:d0=0:d1=1:edges=1600"};

DecodeCase with(const char *density, int64_t gap)
{
    DecodeCase c{"dec_qei", density, kRate, 0x07, [gap] { return turning(gap); }, configure, kGraycode};
    c.sigrokAbortsAtExit = true; // Debian's decoder prints everything, then aborts in Python's finalisation
    return c;
}

const bool registered = RegisterDecodeCase(with("dense", 4)) && RegisterDecodeCase(with("sparse", 400));

} // namespace
