// The J1850 plug-in at 1 MS/s: VPW frames with in-frame responses back to back (dense) and PWM
// frames with responses back to back (dense). sigrok has no J1850 decoder.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_j1850/tests/J1850Bus.h"

#include <vector>

namespace {

using namespace J1850Bus;

constexpr uint64_t kRate = 1000000;

template <typename Writer>
Capture frames()
{
    PulseTrain t(kRate, false);
    t.Space(1000 * kUs);
    Writer w(t);
    uint8_t seed = 1;
    std::vector<uint8_t> bytes(7);
    Response response{{0, 0}, true, true};
    const uint64_t endNs = uint64_t(kBenchSamples) * (1000000000 / kRate) - 20000 * kUs;
    while (t.Duration() < endNs) {
        for (uint8_t &b : bytes)
            b = seed = uint8_t(seed * 37 + 11);
        response.bytes = {seed, uint8_t(seed ^ 0x5A)};
        w.Frame(bytes, &response);
    }
    const int64_t tail = kBenchSamples - 1 - t.SampleAt(t.Duration());
    return t.ToCapture(0, tail > 1000 ? tail : 1000);
}

void vpw(DecodeHost &host) { host.DefaultSettings(); }

void pwm(DecodeHost &host)
{
    host.DefaultSettings();
    static const uint32_t timing[9] = {8000, 16000, 24000, 48000, 72000, 96000, 32000, 40000, 120000};
    host.Cfg().dwSettings[1] |= 0x200;
    for (int k = 0; k < 9; ++k)
        host.Cfg().dwSettings[3 + k] = timing[k];
}

const bool registered = RegisterDecodeCase({"dec_j1850", "dense", kRate, 0x01, frames<Vpw>, vpw, {}}) &&
                        RegisterDecodeCase({"dec_j1850", "dense-pwm", kRate, 0x01, frames<Pwm>, pwm, {}});

} // namespace
