// The SDQ decoder as a host loads it, on generated traffic: the reset-framed transactions of
// models 0 and 2 (reset, presence, bytes with their count and index, the CRC verdict, the 32-byte
// limit, the strict reset length) and the gap-framed frames of model 1 (commands after a gap,
// bit 0 as the direction, bit display) as tables, with positions that never go back.
#include "SdqBus.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace SdqBus;

namespace {

constexpr uint64_t kRate = 1000000; // 1 µs a sample

constexpr uint32_t kGap = 0xA0000000, kEnd = 0x10000000, kReset = 0xD0000000, kPresence = 0xC0000000;
constexpr uint32_t byteOf(uint32_t n, uint32_t k, uint32_t v, uint32_t flags = 0x01000000)
{
    return 0xE0000000u | flags | n << 16 | k << 8 | v;
}
constexpr uint32_t kPlain = 0x02000000, kBad = 0;
constexpr uint32_t command(uint32_t v) { return 0xF0000000u | ((v & 1) ? 0x0E000000u : 0x0F000000u) | v; }
constexpr uint32_t data(uint32_t command, uint32_t v) { return (command & 0x0F000000u) | 0xE0000000u | v; }

std::string hexList(const std::vector<uint32_t> &codes)
{
    std::string s;
    char t[16];
    for (uint32_t c : codes) {
        std::snprintf(t, sizeof t, "%08X ", c);
        s += t;
    }
    return s;
}

struct Case {
    const char *name;
    uint32_t word0;
    std::function<void(PulseTrain &)> build;
    std::vector<uint32_t> codes; // every stored code
};

std::vector<uint8_t> romCode()
{
    std::vector<uint8_t> rom = {0x09, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    rom.push_back(OneWireCrc(rom));
    return rom;
}

const std::vector<Case> &cases()
{
    static const std::vector<Case> kCases = {
        {"NoEdgesResetFramed", 0, [](PulseTrain &) {}, {kGap, kGap}},
        {"NoEdgesGapFramed", 0x1000, [](PulseTrain &) {}, {kEnd, kGap}},
        // Written when the next reset ends: Reset, Presence, three bytes, the closing gap.
        {"ThreeBytesUntilTheNextReset", 0,
         [](PulseTrain &t) { ResetWriter(t).Reset().Write({0x33}).Write({0x5A, 0x0F}).Idle().Reset().Idle(); },
         {kGap, kReset, kPresence, byteOf(3, 0, 0x33), byteOf(3, 1, 0x5A), byteOf(3, 2, 0x0F, kPlain), kGap,
          kReset, kPresence, kGap, kGap}},
        {"ReadRomWithItsCrc", 2 << 12,
         [](PulseTrain &t) { ResetWriter(t).Reset().Write({0x33}).Read(romCode()).Idle(600000); },
         {kGap, kReset, kPresence, byteOf(9, 0, 0x33), byteOf(9, 1, 0x09), byteOf(9, 2, 0x11), byteOf(9, 3, 0x22),
          byteOf(9, 4, 0x33), byteOf(9, 5, 0x44), byteOf(9, 6, 0x55), byteOf(9, 7, 0x66),
          byteOf(9, 8, romCode()[7]), kGap, kGap}},
        {"ReadRomWithAWrongCrc", 0,
         [](PulseTrain &t) {
             std::vector<uint8_t> rom = romCode();
             rom[7] ^= 0x40;
             ResetWriter(t).Reset().Write({0x33}).Read(rom).Idle(600000);
         },
         {kGap, kReset, kPresence, byteOf(9, 0, 0x33), byteOf(9, 1, 0x09), byteOf(9, 2, 0x11), byteOf(9, 3, 0x22),
          byteOf(9, 4, 0x33), byteOf(9, 5, 0x44), byteOf(9, 6, 0x55), byteOf(9, 7, 0x66),
          byteOf(9, 8, uint8_t(romCode()[7] ^ 0x40), kBad), kGap, kGap}},
        {"ReadMemoryAfterSkipRom", 0,
         [](PulseTrain &t) {
             ResetWriter(t).Reset().Write({0xCC, 0xF0, 0x20, 0x00}).Read({OneWireCrc({0xF0, 0x20, 0x00})}).Idle(600000);
         },
         {kGap, kReset, kPresence, byteOf(5, 0, 0xCC), byteOf(5, 1, 0xF0), byteOf(5, 2, 0x20), byteOf(5, 3, 0x00),
          byteOf(5, 4, OneWireCrc({0xF0, 0x20, 0x00})), kGap, kGap}},
        // A reset low of exactly tReset (480 µs less the two-sample margin) is none.
        {"ResetOfExactlyTheLimitIsNone", 0,
         [](PulseTrain &t) { ResetWriter(t).Reset(478000).Write({0x33, 0x01}).Idle(600000); }, {kGap, kGap}},
        {"ResetOneSampleLongerIsOne", 0,
         [](PulseTrain &t) { ResetWriter(t).Reset(479000).Write({0x33, 0x01}).Idle(600000); },
         {kGap, kReset, kPresence, byteOf(2, 0, 0x33), byteOf(2, 1, 0x01, kPlain), kGap, kGap}},
        // Model 1: the first byte after a gap of more than 30 µs is a command; its bit 0 gives
        // the direction of its data.
        {"GapFramedCommandsAfterGaps", 0x1000,
         [](PulseTrain &t) {
             GapWriter(t).Frame({0x40, 0x01, 0x02}, 40000).Frame({0x41, 0x7F}, 40000).Frame({0x10}, 200000);
         },
         {kGap, command(0x40), data(command(0x40), 0x01), data(command(0x40), 0x02), kGap, command(0x41),
          data(command(0x41), 0x7F), kGap, command(0x10), kGap, kEnd, kGap}},
        {"GapFramedBitDisplay", 0x1000 | 1u << 26,
         [](PulseTrain &t) { GapWriter(t).Frame({0x05}, 200000); },
         {kGap, 0xD0000001, 0xD0000000, 0xD0000001, 0xD0000000, 0xD0000000, 0xD0000000, 0xD0000000, 0xD0000000,
          kGap, kEnd, kGap}},
    };
    return kCases;
}

} // namespace

class SdqDecodeTest : public PluginHostFixture
{
protected:
    SdqDecodeTest() : PluginHostFixture("dec_sdq", kRate) {}
};

TEST_F(SdqDecodeTest, TimingCases)
{
    for (const Case &c : cases()) {
        PulseTrain t(kRate, true);
        t.Space(200000);
        c.build(t);
        t.Space(100000);
        host.Cfg().dwSettings[0] = c.word0;
        const int n = Run(t.ToCapture(0, 1000), kRate);
        const _PLUGINCFG &cfg = host.Cfg();
        ASSERT_NE(cfg.pCodes, nullptr) << c.name;
        const bool gapFramed = (c.word0 >> 12 & 0xF) == 1;
        // Reset-framed passes store one code a position, the last position only ending the last
        // record; gap-framed ones one position more than codes.
        const int codes = gapFramed ? n : n + 1;
        std::vector<uint32_t> got(cfg.pCodes, cfg.pCodes + codes);
        EXPECT_EQ(hexList(got), hexList(c.codes)) << c.name;
        for (int i = 1; i <= n; ++i)
            EXPECT_LE(cfg.pPositions[i - 1], cfg.pPositions[i]) << c.name << " at " << i;
        EXPECT_EQ(cfg.pPositions[n], cfg.i64Marks[0]) << c.name;
    }
}

// 32 bytes of a transaction are all recorded; a 33rd is not.
TEST_F(SdqDecodeTest, ThirtyTwoBytesAndNoMore)
{
    for (int count : {32, 33}) {
        std::vector<uint8_t> bytes = {0xCC, 0xF0, 0x00, 0x00};
        while (int(bytes.size()) < count)
            bytes.push_back(uint8_t(bytes.size() * 7));
        PulseTrain t(kRate, true);
        t.Space(200000);
        ResetWriter(t).Reset().Write(bytes).Idle(600000);
        const int n = Run(t.ToCapture(0, 1000), kRate);
        const _PLUGINCFG &cfg = host.Cfg();
        int recorded = 0;
        for (int i = 0; i < n; ++i)
            if ((cfg.pCodes[i] >> 28) == 0xE) {
                EXPECT_EQ((cfg.pCodes[i] >> 16) & 0xFF, 32u) << count;
                EXPECT_EQ(cfg.pCodes[i] & 0xFF, bytes[(cfg.pCodes[i] >> 8) & 0xFF]) << count;
                ++recorded;
            }
        EXPECT_EQ(recorded, 32) << count;
    }
}

// The spans of the edge case of three bytes: Reset at the reset's fall, Presence from its end,
// each byte at its first bit, the gap 120 µs (plus the margin) after the last bit begins.
TEST_F(SdqDecodeTest, TransactionSpans)
{
    PulseTrain t(kRate, true);
    t.Space(200000);
    ResetWriter(t).Reset().Write({0x33}).Write({0x5A, 0x0F}).Idle().Reset().Idle();
    t.Space(100000);
    const int n = Run(t.ToCapture(0, 1000), kRate);
    ASSERT_GE(n, 7);
    const int64_t *p = host.Cfg().pPositions;
    const int64_t reset = 200, presence = reset + 500, first = presence + 30 + 100 + 300;
    EXPECT_EQ((std::vector<int64_t>(p, p + 7)),
              (std::vector<int64_t>{0, reset, presence, first, first + 8 * 70, first + 16 * 70,
                                    first + 23 * 70 + 120 + 2}));
}

// Model 1: bytes before any gap (the line starts 5 µs before the first bit) are a command and its
// data like those after a gap, with the command's bit 0 as their direction.
TEST_F(SdqDecodeTest, FirstBytesBeforeAnyGap)
{
    PulseTrain t(kRate, true);
    t.Space(5000);
    GapWriter(t).Frame({0x41, 0x22}, 200000);
    t.Space(100000);
    host.Cfg().dwSettings[0] = 0x1000;
    const int n = Run(t.ToCapture(0, 1000), kRate);
    std::vector<uint32_t> got(host.Cfg().pCodes, host.Cfg().pCodes + n);
    EXPECT_EQ(hexList(got), hexList({command(0x41), data(command(0x41), 0x22), kGap, kEnd, kGap}));
}
