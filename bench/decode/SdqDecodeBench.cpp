// The SDQ plug-in at 10 MS/s: reset-framed transactions (Read ROM with its CRC, a memory read
// after Skip ROM) one after the other (dense) and one every 50 ms (sparse), against sigrok's
// onewire_link and onewire_network on the same bytes; and gap-framed frames of model 1, which
// no sigrok decoder reads.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_sdq/tests/SdqBus.h"

#include <vector>

namespace {

using namespace SdqBus;

constexpr uint64_t kRate = 10000000;

Capture transactions(uint64_t gapNs)
{
    PulseTrain t(kRate, true);
    t.Space(300000);
    uint8_t seed = 1;
    const auto next = [&] { return seed = uint8_t(seed * 37 + 11); };
    const uint64_t endNs = uint64_t(kBenchSamples) * (1000000000 / kRate) - gapNs - 20000000;
    while (t.Duration() < endNs) {
        ResetWriter w(t);
        std::vector<uint8_t> rom;
        for (int i = 0; i < 7; ++i)
            rom.push_back(next());
        rom.push_back(OneWireCrc(rom));
        w.Reset().Write({0x33}).Read(rom).Idle(100000);
        std::vector<uint8_t> memory;
        for (int i = 0; i < 16; ++i)
            memory.push_back(next());
        w.Reset().Write({0xCC, 0xF0, 0x00, 0x00}).Read({OneWireCrc({0xF0, 0x00, 0x00})}).Read(memory);
        w.Idle(100000 + gapNs);
    }
    ResetWriter(t).Reset().Idle(600000);
    const int64_t tail = kBenchSamples - 1 - t.SampleAt(t.Duration());
    return t.ToCapture(0, tail > 1000 ? tail : 1000);
}

Capture frames(uint64_t gapNs)
{
    PulseTrain t(kRate, true);
    t.Space(200000);
    uint8_t seed = 3;
    const auto next = [&] { return seed = uint8_t(seed * 37 + 11); };
    const uint64_t endNs = uint64_t(kBenchSamples) * (1000000000 / kRate) - gapNs - 20000000;
    while (t.Duration() < endNs) {
        std::vector<uint8_t> frame;
        for (int i = 0; i < 24; ++i)
            frame.push_back(next());
        GapWriter(t).Frame(frame, 100000 + gapNs);
    }
    const int64_t tail = kBenchSamples - 1 - t.SampleAt(t.Duration());
    return t.ToCapture(0, tail > 1000 ? tail : 1000);
}

void resetFramed(DecodeHost &host) { host.DefaultSettings(); }
void gapFramed(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[0] = 1 << 12;
}

const QStringList kOnewire = {"-P", "onewire_link:owr=0,onewire_network"};

const bool registered =
    RegisterDecodeCase({"dec_sdq", "dense", kRate, 0x01, [] { return transactions(0); }, resetFramed, kOnewire}) &&
    RegisterDecodeCase(
        {"dec_sdq", "sparse", kRate, 0x01, [] { return transactions(50000000); }, resetFramed, kOnewire}) &&
    RegisterDecodeCase({"dec_sdq", "gap-dense", kRate, 0x01, [] { return frames(0); }, gapFramed, {}});

} // namespace
