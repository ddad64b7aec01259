// The IO-Link plug-in on M-sequences sampled at 10 MS/s in the Frame mode: type 2 cycles at COM3
// (230.4 kbit/s) back to back within the timing limits (dense), and type 0 page reads at COM2 with
// a millisecond between them (sparse). sigrok-cli's uart decoder reads the same characters (it has
// no IO-Link decoder above them).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_iolink/tests/IOLinkTraffic.h"

using namespace IOLinkTest;

namespace {

constexpr uint64_t kRate = 10000000;

Capture cycles(double bitRate, bool dense)
{
    IOLinkTraffic t(bitRate, kRate);
    const double cycleBits = dense ? 11.0 * 10 + 34 + 13 : 11.0 * 3 + 40 + 14 + 0.001 * bitRate;
    const int64_t n = int64_t(double(kBenchSamples) * bitRate / double(kRate) / cycleBits) - 4;
    for (int64_t k = 0; k < n; ++k) {
        Exchange e;
        if (dense) {
            e.mc = Mc(k % 2, 0, int(k % 32));
            e.type = 2;
            e.master = {uint8_t(k), uint8_t(k >> 8), uint8_t(0x5A ^ k), uint8_t(k * 7)};
            e.device = {uint8_t(k * 3), uint8_t(0xA5), uint8_t(k >> 4), uint8_t(k * 11)};
            e.cycleGapBits = 34;
        } else {
            e.mc = Mc(true, 1, int(k % 16));
            e.device = {uint8_t(k * 13)};
            e.cycleGapBits = 40 + 0.001 * bitRate;
        }
        e.responseGapBits = dense ? 13 : 14;
        e.charGapBits = 0;
        t.Add(e);
    }
    const double used = double(t.Line().Time());
    return t.Build(double(kBenchSamples - 1) * bitRate / double(kRate) - used);
}

BenchConfigure frameMode()
{
    return [](DecodeHost &host) {
        host.DefaultSettings();
        host.Cfg().dwSettings[0] = 4;
    };
}

const bool registered =
    RegisterDecodeCase({"dec_iolink", "dense", kRate, 0x01, [] { return cycles(kCom3, true); }, frameMode(),
                        {"-P", "uart:rx=0:baudrate=230400:parity=even", "-A", "uart=rx-data"}}) &&
    RegisterDecodeCase({"dec_iolink", "sparse", kRate, 0x01, [] { return cycles(kCom2, false); }, frameMode(),
                        {"-P", "uart:rx=0:baudrate=38400:parity=even", "-A", "uart=rx-data"}});

} // namespace
