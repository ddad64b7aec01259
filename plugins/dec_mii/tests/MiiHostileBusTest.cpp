// Seeded random buses and setting words: whatever the capture and the words, every record lies
// inside the capture and the positions never go back (the host finds labels by position).
#include "plugins/dec_mii/tests/MiiHostFixture.h"

#include <random>
#include <string>

namespace {

using namespace MiiGen;

class MiiHostileBus : public MiiHostTest
{
protected:
    // Decodes and checks the records; the failure names the run.
    void DecodeInOrder(const Capture &capture, uint64_t rate, int64_t end, int run)
    {
        const int n = Run(capture, rate);
        ASSERT_GE(n, 0);
        for (int i = 0; i < n; ++i) {
            const int64_t at = host.Positions()[size_t(i)];
            ASSERT_TRUE(at >= 0 && at <= end) << "run " << run << ", record " << i << " at " << at;
            if (i > 0) {
                ASSERT_LE(host.Positions()[size_t(i - 1)], at)
                    << "run " << run << ", record " << i << ", word 0 " << std::hex << host.Cfg().dwSettings[0];
            }
        }
    }
};

constexpr uint64_t kRates[] = {0, 1, 1000, 50000000, 400000000, 1000000000, 2000000000ull, ~0ull};

// Random levels on the first 16 channels under random words 0 to 2, older-layout flags and
// channel maps (no PCAP file: word 2 bit 31 stays clear).
TEST_F(MiiHostileBus, AnyWordsOnRandomLevels)
{
    std::mt19937_64 rng(12345);
    for (int run = 0; run < 3000; ++run) {
        const int64_t end = 50 + int64_t(rng() % 5000);
        std::vector<LevelChange> changes(rng() % 2000);
        for (LevelChange &c : changes)
            c = {int64_t(rng() % uint64_t(end)), int32_t(rng() % 16), bool(rng() & 1)};
        std::sort(changes.begin(), changes.end(), [](const auto &a, const auto &b) { return a.index < b.index; });
        host.DefaultSettings();
        _PLUGINCFG &cfg = host.Cfg();
        for (int w = 0; w < 3; ++w)
            cfg.dwSettings[w] = uint32_t(rng());
        cfg.dwSettings[2] &= 0x7FFFFFFF;
        if (rng() % 4 == 0)
            cfg.wDecoderFlags = uint16_t(rng());
        for (int i = 0; i < 15; ++i)
            if (rng() % 3 == 0)
                cfg.iChannelMap[i] = int32_t(rng() % 16);
        host.SetWantReport(rng() & 1);
        DecodeInOrder(Capture::FromLevels(changes, end), kRates[rng() % 8], end, run);
    }
}

// Frames of one interface and direction with random preambles, SFDs, lengths and bytes, enable
// and error lines dropping at random, idle and error periods between them. One case per
// interface word, so that the eight run side by side.
class MiiHostileFrames : public MiiHostileBus, public ::testing::WithParamInterface<int>
{
};

TEST_P(MiiHostileFrames, BrokenFramesStayInOrder)
{
    using namespace MiiWord;
    const uint32_t words[] = {kMiiTx, kMiiRx, kRmiiTx, kRmiiRx, kGmiiTx, kGmiiRx, kRgmiiTx, kRgmiiRx};
    const int k = GetParam(), iface = k / 2;
    std::mt19937_64 rng(777 + uint64_t(k));
    for (int run = 0; run < 375; ++run) {
        uint32_t word0 = words[k];
        if (rng() % 3 == 0)
            word0 |= kSlowRgmii;
        if (rng() % 4 == 0)
            word0 |= kEvery10th;
        if (rng() % 4 == 0)
            word0 &= ~0x01000000u; // Ethernet decoding off
        if (rng() % 4 == 0)
            word0 |= 0x08000000u;  // falling edge
        if (rng() % 5 == 0)
            word0 |= kSkew20;
        const bool ddr = iface == kRgmii && !(word0 & kSlowRgmii);
        const uint32_t mask = iface == kGmii ? 0xFF : iface == kRmii ? 3 : 0xF;
        MiiBus b(iface, 1 + int64_t(rng() % 6));
        for (int frames = int(rng() % 12); frames > 0; --frames) {
            // Every value drawn in order: argument evaluation order differs between compilers.
            const int preamble = int(rng() % 9);
            const uint8_t delimiter = rng() % 4 ? 0xD5 : uint8_t(rng());
            std::vector<uint8_t> bytes = Preamble(preamble, delimiter);
            for (int i = int(rng() % 40); i > 0; --i)
                bytes.push_back(uint8_t(rng()));
            if (ddr) {
                for (uint8_t x : bytes) {
                    const bool valid = rng() % 30 != 0, error = rng() % 40 == 0;
                    b.Ddr(x, valid, error);
                }
                for (int i = int(rng() % 4); i > 0; --i) {
                    const uint8_t x = uint8_t(rng());
                    const bool error = rng() % 3 == 0;
                    b.Ddr(x, false, error);
                }
                continue;
            }
            const std::vector<uint32_t> units = iface == kGmii   ? std::vector<uint32_t>(bytes.begin(), bytes.end())
                                                : iface == kRmii ? Dibits(bytes)
                                                                 : Nibbles(bytes);
            for (uint32_t u : units) {
                const bool valid = rng() % 60 != 0, error = rng() % 80 == 0;
                b.Cycle(u, valid, error);
            }
            for (int i = int(rng() % 4); i > 0; --i) {
                const uint32_t u = uint32_t(rng()) & mask;
                const bool valid = rng() % 4 == 0, error = rng() % 3 == 0;
                b.Cycle(u, valid, error);
            }
        }
        const Capture capture = b.Build(int(rng() % 3));
        host.DefaultSettings();
        host.Cfg().dwSettings[0] = word0;
        host.SetWantReport(rng() & 1);
        DecodeInOrder(capture, kRates[rng() % 8], capture.End(), run);
    }
}

std::string InterfaceName(const ::testing::TestParamInfo<int> &info)
{
    static const char *const names[] = {"MiiTx", "MiiRx", "RmiiTx", "RmiiRx", "GmiiTx", "GmiiRx", "RgmiiTx", "RgmiiRx"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Interfaces, MiiHostileFrames, ::testing::Range(0, 8), InterfaceName);

} // namespace
