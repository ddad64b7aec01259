// The MIPI RFFE and SPMI plug-ins at 200 MS/s (25 ns half periods): extended register writes and
// reads, register writes and register 0 writes back to back (dense) and one every 10 us
// (sparse). No sigrok decoder reads either bus, so neither has a peer line.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_rffe/tests/RffeTraffic.h"
#include "plugins/dec_spmi/tests/SpmiTraffic.h"

namespace {

constexpr uint64_t kRate = 200000000;

Capture rffeTraffic(int64_t idle)
{
    RffeBus bus(0, 1, 5);
    uint32_t v = 3;
    while (bus.Now() < kBenchSamples - 2000 - idle) {
        std::string bits;
        switch (v % 4) {
        case 0:
            bits = RffeBus::CommandFrame(v & 0xF, 0x03) + RffeBus::Field(v & 0xFF);
            for (int k = 0; k < 4; ++k)
                bits += RffeBus::Field((v >> k) & 0xFF);
            break;
        case 1:
            bits = RffeBus::CommandFrame(v & 0xF, 0x40 | (v & 0x1F)) + RffeBus::Field((v >> 3) & 0xFF);
            break;
        case 2:
            bits = RffeBus::CommandFrame(v & 0xF, 0x80 | (v & 0x7F));
            break;
        default:
            bits = RffeBus::CommandFrame(v & 0xF, 0x21) + RffeBus::Field(v & 0xFF) + "a";
            for (char c : RffeBus::Field((v >> 5) & 0xFF) + RffeBus::Field((v >> 9) & 0xFF))
                bits += c == '1' ? 'b' : 'a';
            break;
        }
        bus.Frame(bits + "0", idle);
        v = v * 37 + 11;
    }
    return bus.Build(1000);
}

Capture spmiTraffic(int64_t idle)
{
    SpmiBus bus(0, 1, 5);
    uint32_t v = 5;
    while (bus.Now() < kBenchSamples - 2000 - idle) {
        std::string bits = SpmiBus::Command(v & 0xF, (v % 3) ? (0x40 | (v & 0x1F)) : 0x02) + SpmiBus::Byte(v & 0xFF);
        if (v % 3 == 0)
            bits += SpmiBus::Byte((v >> 4) & 0xFF) + SpmiBus::Byte((v >> 8) & 0xFF);
        bus.Clock(bits + "010");
        bus.Idle(idle);
        v = v * 37 + 11;
    }
    bus.Clock("_");
    return bus.Build(1000);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }
void configureSpmi(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[0] |= 1u << 12; // arbitration off: frames start at their SSC
}

const bool registered =
    RegisterDecodeCase({"dec_rffe", "dense", kRate, 0x03, [] { return rffeTraffic(60); }, configure, {}}) &&
    RegisterDecodeCase({"dec_rffe", "sparse", kRate, 0x03, [] { return rffeTraffic(2000); }, configure, {}}) &&
    RegisterDecodeCase({"dec_spmi", "dense", kRate, 0x03, [] { return spmiTraffic(20); }, configureSpmi, {}}) &&
    RegisterDecodeCase({"dec_spmi", "sparse", kRate, 0x03, [] { return spmiTraffic(2000); }, configureSpmi, {}});

} // namespace
