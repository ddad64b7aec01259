// The Microchip SWI plug-in at 10 MS/s (the quick-set rate): wake, a command with 16 data bytes,
// the transmit flag and a 35-byte answer, again and again (dense), and that exchange once every
// 50 ms (sparse). No sigrok-cli decoder reads the single wire, so no comparison.
#include "bench/decode/DecodeBench.h"
#include "common/crc/Crc16.h"
#include "testing/decodehost/SingleWireBus.h"

#include <vector>

namespace {

using namespace SingleWireBus;

constexpr uint64_t kRate = 10000000;

Capture exchanges(uint64_t gapNs)
{
    PulseTrain t(kRate, true);
    t.Space(200000);
    std::vector<uint8_t> data(16), answer(33);
    uint8_t seed = 1;
    const uint64_t endNs = uint64_t(kBenchSamples) * (1000000000 / kRate) - gapNs - 20000000;
    while (t.Duration() < endNs) {
        for (uint8_t &b : data)
            b = seed = uint8_t(seed * 37 + 11);
        answer[0] = 35;
        for (size_t i = 1; i < answer.size(); ++i)
            answer[i] = seed = uint8_t(seed * 37 + 11);
        const uint16_t crc = Crc16::MicrochipSwi(answer.data(), answer.size());
        std::vector<uint8_t> reply = answer;
        reply.push_back(uint8_t(crc));
        reply.push_back(uint8_t(crc >> 8));
        SwiWake(t, 80000, 1500000);
        SwiPacket(t, SwiCommand(0x12, 0x82, 0x0010, data), kSwiToDevice);
        SwiPacket(t, {0x88}, kSwiToDevice);
        SwiPacket(t, reply, kSwiFromDevice);
        SwiPacket(t, {0xBB}, kSwiToDevice);
        t.Space(gapNs);
    }
    t.Mark(6000);
    const int64_t tail = kBenchSamples - 1 - t.SampleAt(t.Duration());
    return t.ToCapture(0, tail > 1000 ? tail : 1000);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_mc_swi", "dense", kRate, 0x01, [] { return exchanges(100000); }, configure, {}}) &&
    RegisterDecodeCase({"dec_mc_swi", "sparse", kRate, 0x01, [] { return exchanges(50000000); }, configure, {}});

} // namespace
