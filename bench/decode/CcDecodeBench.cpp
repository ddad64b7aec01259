// The closed-caption plug-in at 100 MS/s: caption lines (run-in, start bits, two characters)
// back to back with the shortest idle gap the decoder takes for one (dense), and one line every
// 63.5 us as a video line carries it (sparse). No sigrok-cli decoder reads line 21, so no
// comparison.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_cc/tests/Line21Signal.h"

namespace {

constexpr uint64_t kRate = 100000000;

Capture lines(double gapSeconds)
{
    Line21::Signal s(kRate);
    s.Quiet(40e-6);
    const double end = double(kBenchSamples - 1) / double(kRate) - 100e-6;
    uint8_t c = 0x20;
    while (s.Now() < end) {
        s.Line(c, uint8_t(c + 1)).Quiet(gapSeconds);
        c = uint8_t(c >= 0x7C ? 0x20 : c + 2);
    }
    s.Level(true, 4e-6);
    const double tail = double(kBenchSamples - 1) / double(kRate) - s.Now();
    return s.ToCapture(tail > 10e-6 ? tail : 10e-6);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_cc", "dense", kRate, 0x01, [] { return lines(36e-6); }, configure, {}}) &&
    RegisterDecodeCase({"dec_cc", "sparse", kRate, 0x01, [] { return lines(63.5e-6 * 8); }, configure, {}});

} // namespace
