// The LED controller plug-in at 20 MS/s (25 samples a bit): frames of 300 LEDs after resets of
// 250 us, back to back (dense), and frames of 4 LEDs 2 ms apart, as a slow animation refreshes a
// short strip (sparse); beside sigrok-cli's rgb_led_ws281x decoder on the same bytes.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_ledctrl/tests/LedLine.h"

namespace {

constexpr uint64_t kRate = 20000000;

Capture chains(int leds, double resetUs)
{
    LedLine line(kRate);
    line.LowUs(300);
    uint32_t seed = 1;
    const double frameNs = double(leds) * 24 * 1250 + resetUs * 1000;
    while (double(line.Now()) + 2 * frameNs * double(kRate) / 1e9 < double(kBenchSamples)) {
        for (int k = 0; k < leds * 3; ++k) {
            seed = seed * 1103515245u + 12345u;
            line.Byte(uint8_t(seed >> 16));
        }
        line.LowUs(resetUs);
    }
    return line.ToCapture(300);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "rgb_led_ws281x:din=0", "-A", "rgb_led_ws281x=rgb"};

const bool registered =
    RegisterDecodeCase({"dec_ledctrl", "dense", kRate, 0x01, [] { return chains(300, 250); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_ledctrl", "sparse", kRate, 0x01, [] { return chains(4, 2000); }, configure, kSigrok});

} // namespace
