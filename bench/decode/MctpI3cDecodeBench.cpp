// MCTP over I3C at 12.5 MHz SDR sampled at 100 MS/s: multi-packet PLDM and SPDM messages (three
// packets each, 32-byte bodies) and a single-packet control request, back to back, decoded by
// the MCTP plug-in and, beside it on the same samples, by the MIPI I3C plug-in. No peer decodes
// MCTP.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_mctp_i3c/tests/MctpTraffic.h"

namespace {

constexpr uint64_t kRate = 100000000;

Capture traffic()
{
    I3cBus g(0, 1, 4);
    uint8_t value = 0;
    int tag = 0;
    while (g.Now() < kBenchSamples - 40000) {
        for (int type : {1, 5}) {
            MctpHeader h;
            h.type = type;
            h.tag = tag++ & 7;
            for (int packet = 0; packet < 3; ++packet) {
                h.som = packet == 0;
                h.eom = packet == 2;
                h.sequence = packet & 3;
                std::vector<uint8_t> bytes = MctpHeaderBytes(h, packet == 0);
                for (int i = 0; i < 32; ++i)
                    bytes.push_back(value++);
                WriteMctpPacket(g, type == 1 ? 0x30 : 0x48, bytes);
            }
        }
        MctpHeader control;
        std::vector<uint8_t> request = MctpHeaderBytes(control, true);
        request.insert(request.end(), {0x80, 0x02});
        WriteMctpPacket(g, 0x2C, request);
        g.Idle(20);
    }
    return g.Build(kBenchSamples - 1 - g.Now());
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_mctp_i3c", "dense", kRate, 0x03, traffic, configure, {}}) &&
    RegisterDecodeCase({"dec_i3c", "mctp", kRate, 0x03, traffic, configure, {}});

} // namespace
