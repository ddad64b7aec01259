// The ISELED plug-in on its data line: downstream packets with CRC and upstream answers 31 bit
// periods apart at 20 MS/s (dense: 10 samples a bit, a change every one or two bits), and
// upstream packets 2 ms apart at 100 MS/s (sparse). sigrok has no decoder of this protocol.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_digitalled/tests/IseledLine.h"

namespace {

Capture packets(uint64_t rate, int gapBits, bool downstream)
{
    IseledLine line(rate);
    line.Gap(40);
    uint32_t seed = 1;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    // One packet is at most 86 bits and its gap.
    const int64_t room = (86 + gapBits) * line.BitSamples();
    while (line.Now() + room < kBenchSamples) {
        // The last field's top bit is 1, so the packet's end is not lost to the low gap after it.
        if (downstream)
            line.Bits(DownstreamBits(next() & 0x1F, next() & 0x7FFF, next() & 0x3FFFFFFF, 10, 0x200 | (next() & 0x1FF)));
        else
            line.Bits(UpstreamBits(next() & 0x7FFF, 0x4000 | (next() & 0x3FFF)));
        line.Gap(gapBits);
        downstream = !downstream && gapBits < 100;
    }
    line.Bits("1");
    return line.ToCapture();
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_digitalled", "dense", 20000000, 0x01, [] { return packets(20000000, 31, true); },
                        configure, {}}) &&
    RegisterDecodeCase({"dec_digitalled", "sparse", 100000000, 0x01, [] { return packets(100000000, 4000, false); },
                        configure, {}});

} // namespace
