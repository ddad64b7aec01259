// The SWIM plug-in at 50 MS/s on low-speed traffic: ROTF and WOTF exchanges of eight data bytes
// back to back after the entry sequence (dense), and one every 2 ms (sparse); against sigrok-cli's
// swim decoder on the same bytes (from a session file: that decoder needs the rate first).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_swim/tests/SwimBus.h"

#include <vector>

namespace {

constexpr uint64_t kRate = 50000000;

Capture exchanges(double gapUs)
{
    SwimBus::Writer w(kRate);
    w.Entry();
    uint8_t seed = 1;
    std::vector<uint8_t> data(8);
    // An exchange of 13 frames takes about 13 × 40 µs, 26000 samples.
    while (w.Now() + 26000 + int64_t(gapUs * 50) + 20000 < kBenchSamples) {
        for (uint8_t &b : data)
            b = seed = uint8_t(seed * 37 + 11);
        w.Access(seed & 1 ? 1 : 2, 0x8000u + seed, data);
        if (gapUs > 0)
            w.High(gapUs);
    }
    return w.Finish(200);
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().iChannelMap[0] = 0;
    host.Cfg().iChannelMap[1] = 1;
}

const QStringList kSigrok{"-P", "swim:swim=0", "-A", "swim=cmd:bytes:address:data-write:data-read"};

DecodeCase swimCase(const char *density, double gapUs)
{
    DecodeCase c{"dec_swim", density, kRate, 0x03, [gapUs] { return exchanges(gapUs); }, configure, kSigrok};
    c.sigrokFromSession = true;
    return c;
}

const bool registered = RegisterDecodeCase(swimCase("dense", 0)) && RegisterDecodeCase(swimCase("sparse", 2000));

} // namespace
