// The LIN plug-in on traffic at 19200 bit/s sampled at 1 MS/s, frames of 8 data bytes back to
// back, with the bit rate and format found on the line (automatic) and with the fixed rate,
// beside sigrok-cli's lin decoder over its uart decoder on the same bytes.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_lin/tests/LinSignal.h"

namespace {

constexpr uint64_t kRate = 1000000;
constexpr double kBitRate = 19200;

Capture traffic()
{
    LinBus bus(kRate, kBitRate);
    uint8_t seed = 1;
    const int64_t frameSamples = int64_t(160 * double(kRate) / kBitRate);
    for (int n = 0; bus.Line().Position() < kBenchSamples - 2 * frameSamples; ++n) {
        LinFrameSpec f;
        f.id = uint8_t(n & 0x3F);
        f.enhanced = true;
        f.breakBits = 26;
        for (int k = 0; k < 8; ++k)
            f.data.push_back(seed = uint8_t(seed * 37 + 11));
        bus.Frame(f);
    }
    return bus.Build(double(kBenchSamples - 1 - bus.Line().Position()) * kBitRate / double(kRate));
}

BenchConfigure configure(uint32_t rateIndex)
{
    return [rateIndex](DecodeHost &host) {
        host.DefaultSettings();
        host.Cfg().dwSettings[2] = rateIndex;
        host.Cfg().wDecoderFlags = 0x2080;
    };
}

const bool registered =
    RegisterDecodeCase({"dec_lin", "auto-19200", kRate, 0x01, traffic, configure(0),
                        {"-P", "uart:rx=0:baudrate=19200,lin", "-A", "lin"}}) &&
    RegisterDecodeCase({"dec_lin", "fixed-19200", kRate, 0x01, traffic, configure(8),
                        {"-P", "uart:rx=0:baudrate=19200,lin", "-A", "lin"}});

} // namespace
