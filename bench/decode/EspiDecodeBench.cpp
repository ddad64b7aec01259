// The eSPI plug-in on a long single-I/O capture at 100 MS/s with SCK at 16.7 MHz: GET_STATUS,
// short I/O reads and writes, configuration reads and virtual wires back to back (dense), and one
// transaction every millisecond (sparse). The frames are laid down from a few generated ones.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_espi/tests/EspiBus.h"

#include <vector>

namespace {

constexpr uint64_t kRate = 100000000;

// One frame of each kind, as captures starting at sample 0 and ending idle.
std::vector<Capture> frames()
{
    const std::vector<EspiFrame> kinds = {
        {{0x25}, {0x08, 0x01, 0x03}},
        {{0x40, 0x00, 0x80}, {0x08, 0x5A, 0x01, 0x03}},
        {{0x45, 0x00, 0x62, 0x12, 0x34}, {0x08, 0x01, 0x03}},
        {{0x21, 0x00, 0x08}, {0x08, 0x11, 0x22, 0x33, 0x44, 0x01, 0x03}},
        {{0x04, 0x01, 0x02, 0x73, 0x03, 0x11}, {0x08, 0x01, 0x03}},
        {{0x05}, {0x08, 0x00, 0x06, 0x30, 0x01, 0x03}},
    };
    std::vector<Capture> out;
    for (const EspiFrame &f : kinds) {
        EspiBus bus(3, 1);
        bus.Frame(f);
        out.push_back(bus.ToCapture());
    }
    return out;
}

Capture traffic(int64_t gap)
{
    const std::vector<Capture> kinds = frames();
    Capture c;
    uint8_t word[16];
    int64_t base = 0;
    uint32_t seed = 1;
    while (true) {
        seed = seed * 1103515245u + 12345u;
        const Capture &f = kinds[(seed >> 16) % kinds.size()];
        if (base + f.End() + gap >= kBenchSamples - 1)
            break;
        for (int64_t at = 0; at >= 0 && at <= f.End();) {
            const int64_t next = f.Sample(at, word);
            c.Append(base + at, word);
            at = next;
        }
        base += f.End() + gap;
    }
    c.Finish(kBenchSamples - 1);
    return c;
}

// CS# 0, SCK 1, I/O 0-3 on 2-5: the defaults, single I/O, 15 ns and 50 ns.
void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "spi:clk=1:mosi=2:miso=3:cs=0:cs_polarity=active-low", "-A", "spi=mosi-data"};

const bool registered =
    RegisterDecodeCase({"dec_espi", "dense", kRate, 0x3F, [] { return traffic(0); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_espi", "sparse", kRate, 0x3F, [] { return traffic(100000); }, configure, kSigrok});

} // namespace
