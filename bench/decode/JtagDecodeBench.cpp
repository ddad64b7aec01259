// The JTAG plug-in on a four-wire port sampled at 10 MS/s with TCK at 200 kHz: IR and DR scans
// of 8 to 72 bits back to back (dense), and one scan every 10 ms with TCK stopped between
// (sparse).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_jtag/tests/JtagSignal.h"

namespace {

constexpr uint64_t kRate = 10000000;

Capture port(int64_t gap)
{
    JtagSignal g(25);
    uint32_t seed = 1;
    g.Idle(1);
    while (g.Now() < kBenchSamples - gap - 100000) {
        seed = seed * 1103515245u + 12345u;
        const int n = 8 + int((seed >> 16) % 65);
        std::string tdi, tdo;
        for (int i = 0; i < n; ++i) {
            tdi += ((seed >> (i % 31)) & 1) ? '1' : '0';
            tdo += ((seed >> ((i + 7) % 31)) & 1) ? '1' : '0';
        }
        g.Scan((seed >> 8) & 1, tdi, tdo);
        g.Wait(gap);
    }
    g.Wait(kBenchSamples - 1 - g.Now() - 100);
    return g.ToCapture();
}

// TCK 0, TMS 1, TDI 2, TDO 3; no TRST, both streams, MSB first.
void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x1 | 0x4 | 0x20;
    host.Cfg().dwInputCount = 4;
}

const QStringList kSigrok{"-P", "jtag:tck=0:tms=1:tdi=2:tdo=3", "-A", "jtag=bitstring-tdi:bitstring-tdo"};

const bool registered =
    RegisterDecodeCase({"dec_jtag", "dense", kRate, 0x0F, [] { return port(0); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_jtag", "sparse", kRate, 0x0F, [] { return port(100000); }, configure, kSigrok});

} // namespace
