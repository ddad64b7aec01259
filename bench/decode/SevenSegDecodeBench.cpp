// The seven-segment plug-in on segments A-G at 1 MS/s: a new digit every 4 samples, some of them
// patterns that match no shape (dense), and one every 1000 samples (sparse); beside sigrok-cli's
// seven_segment decoder on the same lines.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_7segment/tests/SegmentLines.h"

namespace {

constexpr uint64_t kRate = 1000000;

Capture digits(int64_t hold)
{
    static const uint8_t kShapes[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07,
                                      0x7F, 0x6F, 0x77, 0x7C, 0x39, 0x5E, 0x79, 0x71};
    SegmentLines::Digits d;
    uint32_t seed = 1;
    for (int64_t at = 0; at < kBenchSamples - 2 * hold; at += hold) {
        seed = seed * 1103515245u + 12345u;
        const uint8_t lit = (seed >> 28) == 0 ? uint8_t(seed >> 16) & 0x7F : kShapes[(seed >> 16) & 15];
        d.Hold(lit, hold);
    }
    return d.ToCapture(hold);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "seven_segment:a=0:b=1:c=2:d=3:e=4:f=5:g=6", "-A", "seven_segment"};

const bool registered =
    RegisterDecodeCase({"dec_7segment", "dense", kRate, 0x7F, [] { return digits(4); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_7segment", "sparse", kRate, 0x7F, [] { return digits(1000); }, configure, kSigrok});

} // namespace
