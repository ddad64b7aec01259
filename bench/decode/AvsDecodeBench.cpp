// The AVSBus plug-in at 100 MS/s with a 10 MHz clock: 1.4 frames (MData, a write and a read
// with their answers) and 2.0 frames (SData, back to back with their answers), dense (frames
// back to back) and sparse (one pair every 10 ms). sigrok has no AVSBus decoder.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_avs/tests/AvsBusGenerator.h"

namespace {

constexpr uint64_t kRate = 100000000;

Capture frames(bool v20, int64_t idle)
{
    using G = AvsBusGenerator;
    G g(5, 100);
    uint32_t value = 0;
    while (g.Now() < kBenchSamples - idle - 2000) {
        if (v20) {
            g.Frames(G::Master48(3, 0, 0, 0, 0, value++ & 0xFFFF), G::Slave48(0, 0x1F, 0, false, 0));
            g.Frames(G::Master48(3, 3, 0, 0, 0, 0xFFFF), G::Slave48(0, 0x1F, 0, false, 0));
            const uint32_t data = value++ & 0xFFFF;
            g.Frames(G::Master48(3, 1, 0, 0, 0, data), G::Slave48(0, 0x1F, 0, true, (data + 1) & 0xFFFF));
        } else {
            g.Frames(G::Master32(1, 0, 0, 0, 0, value++ & 0xFFFF), G::SlaveOther32(0, 0));
            g.Frames(G::Master32(1, 3, 0, 0, 0, 0xFFFF), G::SlaveOther32(0, 0));
            const uint32_t data = value++ & 0xFFFF;
            g.Frames(G::Master32(1, 0, 0, 0, 0, data), G::SlaveRead32(0, 0, (data + 1) & 0xFFFF));
        }
        g.Pause(idle);
    }
    return g.Build(kBenchSamples - 1 - g.Now());
}

void v14(DecodeHost &host) { host.DefaultSettings(); }
void v20SData(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[0] = 0x0A000000u | 3u << 8 | 1u << 11 | 1u << 24 | 1u << 26;
}

const bool registered =
    RegisterDecodeCase({"dec_avs", "dense", kRate, 0x07, [] { return frames(false, 0); }, v14, {}}) &&
    RegisterDecodeCase({"dec_avs", "sparse", kRate, 0x07, [] { return frames(false, 1000000); }, v14, {}}) &&
    RegisterDecodeCase({"dec_avs", "dense-2.0", kRate, 0x07, [] { return frames(true, 0); }, v20SData, {}});

} // namespace
