// The CXPI plug-in on frames of eight data bytes back to back at 20000 bit/s sampled at 1 MS/s:
// NRZ beside sigrok-cli's uart decoder on the same bytes (dense), and PWM, which sigrok does not
// decode (pwm).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_cxpi/tests/CxpiSignal.h"

namespace {

constexpr uint64_t kRate = 1000000;

Capture line(bool pwm)
{
    CxpiSignal signal({kRate, 20000, pwm, false});
    uint8_t seed = 3;
    const double frameBits = 11 * 10 + 1 * 10 + 30;
    for (double bits = 30; (bits + frameBits) * 50 < double(kBenchSamples); bits += frameBits) {
        std::vector<uint8_t> f = {CxpiIdByte(uint8_t(seed & 0x7F)), 8};
        for (int k = 0; k < 9; ++k)
            f.push_back(seed = uint8_t(seed * 37 + 11));
        signal.Bytes(f, 1).Idle(30);
    }
    return signal.ToCapture();
}

BenchConfigure configure(bool nrz)
{
    return [nrz](DecodeHost &host) {
        host.DefaultSettings();
        if (nrz)
            host.Cfg().dwSettings[0] |= 1u << 12;
    };
}

const bool registered =
    RegisterDecodeCase({"dec_cxpi", "dense", kRate, 0x01, [] { return line(false); }, configure(true),
                        {"-P", "uart:rx=0:baudrate=20000", "-A", "uart=rx-data"}}) &&
    RegisterDecodeCase({"dec_cxpi", "pwm", kRate, 0x01, [] { return line(true); }, configure(false), {}});

} // namespace
