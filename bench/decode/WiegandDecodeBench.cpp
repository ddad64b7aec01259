// The Wiegand plug-in on Data 0 and Data 1 at 1 MS/s: 26-bit frames of 80 us pulses 100 us apart,
// 2.5 ms between frames (dense), and 37-bit frames of 100 us pulses 2 ms apart, 20 ms between
// frames, as a slow reader sends them (sparse); beside sigrok-cli's wiegand decoder.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_wiegand/tests/WiegandLines.h"

namespace {

constexpr uint64_t kRate = 1000000;

Capture frames(int bits, uint64_t pulseNs, uint64_t gapNs, uint64_t idleNs)
{
    WiegandLines::Lines l(kRate);
    l.Idle(3000000);
    uint32_t seed = 1;
    const uint64_t frameNs = uint64_t(bits) * (pulseNs + gapNs) + idleNs;
    while (uint64_t(l.Now()) * 1000 + frameNs + idleNs < uint64_t(kBenchSamples) * 1000) {
        QString data;
        for (int k = 0; k < bits - 2; ++k) {
            seed = seed * 1103515245u + 12345u;
            data += (seed >> 16) & 1 ? '1' : '0';
        }
        l.Frame(WiegandLines::Lines::WithParity(data), pulseNs, gapNs).Idle(idleNs);
    }
    return l.ToCapture();
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "wiegand:d0=0:d1=1", "-A", "wiegand"};

const bool registered =
    RegisterDecodeCase({"dec_wiegand", "dense", kRate, 0x03, [] { return frames(26, 80000, 100000, 2500000); },
                        configure, kSigrok}) &&
    RegisterDecodeCase({"dec_wiegand", "sparse", kRate, 0x03, [] { return frames(37, 100000, 2000000, 20000000); },
                        configure, kSigrok});

} // namespace
