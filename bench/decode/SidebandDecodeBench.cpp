// The processor sideband plug-ins: SVID at 100 MS/s (25 MHz SClk), SetVID and GetReg frames
// back to back (dense) and one every 20 us (sparse); no sigrok decoder reads SVID.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_svid/tests/SvidBus.h"

namespace {

constexpr uint64_t kSvidRate = 100000000;

Capture svidTraffic(int64_t gapNs)
{
    SvidBus::Writer w(kSvidRate);
    w.Gap(500);
    uint32_t v = 3;
    bool alert = true;
    while (w.Now() < kBenchSamples - (2000 + gapNs) / 10) {
        SvidBus::Frame f;
        f.address = v & 15;
        f.command = (v & 4) ? 7 : 1;
        f.payload = (v >> 3) & 0xFF;
        f.vrPayload = v & 0xFF;
        f.preamble = 2;
        w.Write(f);
        w.Gap(gapNs);
        alert = !alert;
        w.Alert(alert);
        w.Gap(250);
        v = v * 37 + 11;
    }
    return w.Finish(kBenchSamples - w.Now() > 1000 ? (kBenchSamples - w.Now()) * 10 : 10000);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_svid", "dense", kSvidRate, 0x07, [] { return svidTraffic(0); }, configure, {}}) &&
    RegisterDecodeCase({"dec_svid", "sparse", kSvidRate, 0x07, [] { return svidTraffic(20000); }, configure, {}});

} // namespace
