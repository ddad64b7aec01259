// The USB PD plug-in on 50 million samples (fewer with a shorter JX_BENCH_SAMPLES) at 50 MS/s:
// message traffic on both CC lines, a Source Capabilities, a Request and their GoodCRCs in turn,
// against sigrok-cli's usb_power_delivery on the same bytes.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_usb_pd/tests/PdSignal.h"

#include <algorithm>

namespace {

constexpr uint64_t kRate = 50000000;

Capture traffic()
{
    const int64_t samples = std::min<int64_t>(kBenchSamples, 50000000);
    PdSignal s(kRate, 300000.0, 0.03);
    s.Quiet(100);
    uint32_t id = 0;
    auto packet = [&](int line, uint16_t header, std::vector<uint32_t> objects) {
        PdPacket p;
        p.line = line;
        p.header = uint16_t(header | ((id++ & 7) << 9));
        p.objects = std::move(objects);
        s.Packet(p);
        s.Quiet(150);
    };
    // A message exchange lasts well under 2 ms; stop with room for the last one.
    while (s.Now() < samples - int64_t(kRate / 200)) {
        packet(0, 0x3161, {0x0A019096, 0x0002D12C, 0x0003C0C8});
        packet(1, 0x0041, {});
        packet(1, 0x1042, {0x1304B12C});
        packet(0, 0x0161, {});
        s.Quiet(300);
    }
    return s.ToCapture(samples - 1 - s.Now());
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
}

const bool registered = RegisterDecodeCase({"dec_usb_pd", "messages", kRate, 0x03, traffic, configure,
                                            {"-P", "usb_power_delivery:cc1=0:cc2=1", "-A", "usb_power_delivery"}});

} // namespace
