// The smart-card plug-in on an ISO 7816-3 exchange sampled at 4 MS/s with its card clock: CLK at
// about 250 kHz (every CLK edge is a stored change, so the clock dominates the capture), 372
// clocks an etu, bytes back to back on I/O with the shortest guard time. sigrok-cli's uart
// decoder reads the same I/O line at the same bit rate.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_smartcard/tests/SmartCardLineGenerator.h"

namespace {

constexpr uint64_t kRate = 4000000;
constexpr uint64_t kClock = 372 * 672; // 672 baud, a whole bit rate for sigrok

Capture exchange()
{
    SmartCardFormat f;
    f.sampleRate = kRate;
    f.clockHz = kClock;
    SmartCardLineGenerator gen(f);
    gen.Reset();
    const double etuSamples = 372.0 * double(kRate) / double(kClock);
    const int64_t characters = int64_t(double(kBenchSamples) / (12 * etuSamples)) - 8;
    for (int64_t i = 0; i < characters; ++i) {
        SmartCardByte b;
        b.value = uint8_t(i * 37 + 0x3B);
        gen.Add(b);
    }
    return gen.Build(4);
}

const bool registered = RegisterDecodeCase(
    {"dec_smartcard", "dense", kRate, 0x07, [] { return exchange(); }, [](DecodeHost &host) { host.DefaultSettings(); },
     {"-P", "uart:rx=1:baudrate=672:data_bits=8:parity=even:stop_bits=1.0", "-A", "uart=rx-data"}});

} // namespace
