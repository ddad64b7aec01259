// The processor sideband plug-ins: SVID at 100 MS/s (25 MHz SClk), SetVID and GetReg frames
// back to back (dense) and one every 20 us (sparse); PECI at 2 Mbit/s sampled at 100 MS/s,
// GetTemp and RdPkgConfig frames back to back and one every 50 us. No sigrok decoder reads
// either bus.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_peci/tests/PeciBus.h"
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

Capture peciTraffic(int idleBits)
{
    PeciBus::Writer w(kSvidRate, 2000000);
    w.Idle(10);
    uint32_t v = 5;
    while (w.Now() < kBenchSamples - 50 * (idleBits + 120)) {
        PeciBus::Frame f;
        if (v & 1) {
            f.write = {0x01};
            f.read = {uint8_t(v), uint8_t(v >> 8)};
        } else {
            f.write = {0xA1, 0x01, uint8_t(v & 31), 0, 0};
            f.read = {0x40, uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        }
        w.Write(f);
        w.Idle(idleBits);
        v = v * 37 + 11;
    }
    return w.Finish(20);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_svid", "dense", kSvidRate, 0x07, [] { return svidTraffic(0); }, configure, {}}) &&
    RegisterDecodeCase({"dec_svid", "sparse", kSvidRate, 0x07, [] { return svidTraffic(20000); }, configure, {}}) &&
    RegisterDecodeCase({"dec_peci", "dense", kSvidRate, 0x01, [] { return peciTraffic(3); }, configure, {}}) &&
    RegisterDecodeCase({"dec_peci", "sparse", kSvidRate, 0x01, [] { return peciTraffic(100); }, configure, {}});

} // namespace
