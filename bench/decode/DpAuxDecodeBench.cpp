// The DisplayPort AUX plug-in on a 1 Mbit/s AUX line sampled at 10 MS/s: native 16-byte reads
// and their replies back to back (dense), and one such pair every 10 ms (sparse). sigrok has no
// AUX decoder: no second opinion.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_dpaux/tests/DpAuxSignal.h"

namespace {

constexpr uint64_t kRate = 10000000;

Capture line(uint64_t idleNs)
{
    AuxLine l(kRate);
    std::vector<uint8_t> data(16);
    uint32_t address = 0;
    // Each pair takes about 0.3 ms; the line keeps to the bench's sample count.
    const uint64_t endNs = uint64_t(kBenchSamples) * 100 - idleNs - 1000000;
    while (l.Now() < endNs) {
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = uint8_t(address + i);
        l.Silence(idleNs).Transaction(NativeRequest(9, address & 0xFFFFF, 16)).Silence(5000).Transaction(Reply(0, data));
        address += 16;
    }
    l.Silence(20000).Transaction(AuxBits{}, 2, false);
    return l.Train().ToCapture(0, kBenchSamples - 1 - l.Train().SampleAt(l.Now()));
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_dpaux", "dense", kRate, 0x01, [] { return line(10000); }, configure, {}}) &&
    RegisterDecodeCase({"dec_dpaux", "sparse", kRate, 0x01, [] { return line(10000000); }, configure, {}});

} // namespace
