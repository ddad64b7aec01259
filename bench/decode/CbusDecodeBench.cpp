// The MHL CBUS plug-in at 100 MS/s (a half bit of 500 ns): DDC reads and MSC commands back to
// back (dense), and one MSC exchange every 10 ms (sparse). No sigrok-cli decoder reads CBUS, so
// no comparison.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_cbus/tests/CbusLine.h"

namespace {

using namespace CbusLine;

constexpr uint64_t kRate = 100000000;

Capture traffic(uint64_t gapNs)
{
    PulseTrain t(kRate, true);
    t.Space(20000);
    {
        Writer w(t);
        uint8_t seed = 1;
        const uint64_t endNs = uint64_t(kBenchSamples) * (1000000000 / kRate) - gapNs - 2000000;
        while (w.Now() < endNs) {
            w.ArbitrationSource().Ddc(true, 0x30).Ddc(false, 0xA0).Ddc(true, 0x33).Ddc(false, seed);
            w.Ddc(true, 0x33).Ddc(true, 0x30).Ddc(false, 0xA1).Ddc(true, 0x33);
            for (int i = 0; i < 8; ++i)
                w.Ddc(true, 0x50).Ddc(false, seed = uint8_t(seed * 37 + 11));
            w.Ddc(true, 0x51);
            w.Msc(true, 0x60).Msc(false, 0x20).Msc(false, seed).ArbitrationSink().Msc(true, 0x33);
            w.High(gapNs);
        }
    }
    const int64_t tail = kBenchSamples - 1 - t.SampleAt(t.Duration());
    return t.ToCapture(0, tail > 1000 ? tail : 1000);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_cbus", "dense", kRate, 0x01, [] { return traffic(2000); }, configure, {}}) &&
    RegisterDecodeCase({"dec_cbus", "sparse", kRate, 0x01, [] { return traffic(10000000); }, configure, {}});

} // namespace
