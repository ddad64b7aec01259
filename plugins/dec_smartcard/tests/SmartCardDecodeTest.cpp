// The decoder as a host loads it, over generated ISO 7816-3 exchanges: the record stream of each
// character, parity, idle timeouts measured on CLK, resets, and captures without CLK or RST.
#include "plugins/dec_smartcard/tests/SmartCardHostFixture.h"

#include <cstdlib>

namespace {

constexpr uint32_t kStart = VoSmartCard::kStart, kByte = VoSmartCard::kByte, kParity = VoSmartCard::kParity,
                   kEnd = VoSmartCard::kEnd, kReset = VoSmartCard::kReset, kTimeout = VoSmartCard::kTimeout,
                   kIdle = VoSmartCard::kIdleRecord;

uint32_t kind(uint32_t code) { return code & VoSmartCard::kKindMask; }

} // namespace

// One character at 372 clocks an etu: S at the start edge, the byte one etu later with its
// clock count, OK at the parity bit and E at the stop bit (the engine's bit time is 0.16 % short).
TEST_F(SmartCardHostTest, ACharacterGivesStartByteParityAndEnd)
{
    SmartCardFormat f;
    SmartCardLineGenerator gen(f);
    gen.AddBytes({0x3B, 0x00, 0xA5, 0x5A});
    const std::vector<Record> r = WithoutIdle(Decode(gen, f));
    ASSERT_EQ(r.size(), 16u);
    const double etuSamples = 372.0 * 4;
    for (size_t i = 0; i < 4; ++i) {
        const int64_t start = gen.StartOf(i);
        const uint8_t value = std::vector<uint8_t>{0x3B, 0x00, 0xA5, 0x5A}[i];
        EXPECT_EQ(r[4 * i], Record(kStart, start));
        EXPECT_EQ(r[4 * i + 1].first, 0xD0017400u + value);
        EXPECT_NEAR(double(r[4 * i + 1].second), start + etuSamples, 0.02 * etuSamples);
        EXPECT_EQ(r[4 * i + 2].first, kParity | 1);
        EXPECT_NEAR(double(r[4 * i + 2].second), start + 9 * etuSamples, 0.02 * etuSamples);
        EXPECT_EQ(r[4 * i + 3].first, kEnd);
        EXPECT_NEAR(double(r[4 * i + 3].second), start + 10 * etuSamples, 0.02 * etuSamples);
    }
}

struct StreamCase {
    const char *name;
    bool badParity;
    bool withClock;
    uint32_t baud; // 0: AUTO
    uint32_t parityRecord;
    uint32_t clocks;
};

class SmartCardStreamTest : public SmartCardHostTest, public ::testing::WithParamInterface<StreamCase>
{
};

TEST_P(SmartCardStreamTest, RecordsOfASecondCharacter)
{
    const StreamCase c = GetParam();
    SmartCardFormat f;
    f.withClock = c.withClock;
    SmartCard::Word(&host.Cfg(), 2) = (SmartCard::Word(&host.Cfg(), 2) & ~SmartCard::kBaudMask) | c.baud;
    SmartCardLineGenerator gen(f);
    gen.AddBytes({0x3B, 0x96, 0x11});
    SmartCardByte b;
    b.value = 0x42;
    b.badParity = c.badParity;
    gen.Add(b);
    gen.AddBytes({0x13});
    const std::vector<Record> r = WithoutIdle(Decode(gen, f));
    EXPECT_EQ(Bytes(r), (std::vector<uint8_t>{0x3B, 0x96, 0x11, 0x42, 0x13}));
    ASSERT_EQ(r.size(), 20u);
    EXPECT_EQ(r[13].first, kByte | c.clocks << 8 | 0x42);
    EXPECT_EQ(r[14].first, c.parityRecord);
    EXPECT_EQ(r[10].first, kParity | 1);
    EXPECT_EQ(CountKind(r, kTimeout), 0u);
}

// 372 clocks an etu at 4 MHz sampling and 1 MHz CLK is 2688.17 baud.
INSTANTIATE_TEST_SUITE_P(Cases, SmartCardStreamTest,
                         ::testing::Values(StreamCase{"right_parity", false, true, 0, kParity | 1, 372},
                                           StreamCase{"wrong_parity", true, true, 0, kParity, 372},
                                           StreamCase{"no_clock", false, false, 0, kParity | 1, 0},
                                           StreamCase{"fixed_baud", false, true, 2688, kParity | 1, 372},
                                           StreamCase{"fixed_baud_wrong_parity", true, true, 2688, kParity, 372}),
                         [](const ::testing::TestParamInfo<StreamCase> &i) { return std::string(i.param.name); });

struct PauseCase {
    const char *name;
    int64_t pauseEtu;   // CLK cycles of the pause in etu, from the stop bit to the next start
    bool withClock;
    bool timeout;
};

class SmartCardPauseTest : public SmartCardHostTest, public ::testing::WithParamInterface<PauseCase>
{
};

// The timeout counts CLK edges from the stop bit (start of the guard time) to the next start
// edge; integer division by 372 must exceed 9600.
TEST_P(SmartCardPauseTest, APauseLongerThanTheTimeoutGivesTO)
{
    const PauseCase c = GetParam();
    SmartCardFormat f;
    f.sampleRate = 2000000; // 2 samples a CLK cycle: a long pause stays small
    f.withClock = c.withClock;
    SmartCardLineGenerator gen(f);
    gen.AddBytes({0x3B, 0x00});
    // The guard time (2 etu) already counts towards the pause; the stop bit edge counted last
    // belongs to the character.
    gen.PauseClocks(c.pauseEtu * 372 - 2 * 372 + 1);
    gen.AddBytes({0x3B, 0x00});
    const std::vector<Record> r = WithoutIdle(Decode(gen, f, 5));
    EXPECT_EQ(Bytes(r), (std::vector<uint8_t>{0x3B, 0x00, 0x3B, 0x00}));
    ASSERT_EQ(CountKind(r, kTimeout), c.timeout ? 1u : 0u);
    if (!c.timeout)
        return;
    // In the middle of the pause, after the second character's end and before the third's start.
    size_t at = 0;
    while (kind(r[at].first) != kTimeout)
        ++at;
    EXPECT_EQ(r[at - 1].first, kEnd);
    EXPECT_EQ(r[at + 1], Record(kStart, gen.StartOf(2)));
    EXPECT_EQ(r[at].first & 0xFFFFF, uint32_t(c.pauseEtu));
    const int64_t stop = r[at - 1].second;
    EXPECT_EQ(r[at].second, stop + (gen.StartOf(2) - stop) / 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmartCardPauseTest,
                         ::testing::Values(PauseCase{"pause_9601", 9601, true, true},
                                           PauseCase{"pause_9600", 9600, true, false},
                                           PauseCase{"pause_9601_without_clock", 9601, false, false}),
                         [](const ::testing::TestParamInfo<PauseCase> &i) { return std::string(i.param.name); });

TEST_F(SmartCardHostTest, AResetWhileACharacterIsOpenGivesEndThenReset)
{
    SmartCardFormat f;
    SmartCardLineGenerator gen(f);
    gen.AddBytes({0x3B, 0x00});
    gen.ResetDuringLast(5); // after the byte record, before its stop bit
    gen.PauseClocks(40 * 372);
    gen.AddBytes({0x3B});
    const std::vector<Record> r = WithoutIdle(Decode(gen, f));
    size_t at = 0;
    while (at < r.size() && kind(r[at].first) != kReset)
        ++at;
    ASSERT_LT(at, r.size());
    EXPECT_EQ(r[at].second, gen.ResetEdge(0));
    EXPECT_EQ(r[at - 1], Record(kEnd, gen.ResetEdge(0)));
    EXPECT_EQ(CountKind(r, kEnd), 3u);
}

TEST_F(SmartCardHostTest, NoTimeoutBeforeTheFirstCharacterAfterAReset)
{
    SmartCardFormat f;
    f.sampleRate = 2000000;
    SmartCardLineGenerator gen(f);
    gen.AddBytes({0x3B, 0x00});
    gen.PauseClocks(100 * 372);
    gen.Reset(10, 9700); // the ATR follows far more than 9600 etu after the last byte
    gen.AddBytes({0x3B, 0x00});
    const std::vector<Record> r = WithoutIdle(Decode(gen, f, 5));
    EXPECT_EQ(CountKind(r, kReset), 1u);
    EXPECT_EQ(CountKind(r, kTimeout), 0u);
    EXPECT_EQ(Bytes(r), (std::vector<uint8_t>{0x3B, 0x00, 0x3B, 0x00}));
}

TEST_F(SmartCardHostTest, AnEmptyRangeGivesOnlyTheClosingIdle)
{
    SmartCardFormat f;
    SmartCardLineGenerator gen(f);
    gen.AddBytes({0x3B, 0x00});
    const Capture capture = gen.Build();
    host.Cfg().i64Marks[2] = 5000;
    SmartCard::Word(&host.Cfg(), 0) |= 2u << 20 | 2u << 16; // From and To cursor A
    const std::vector<Record> r = PluginHostFixture::Decode(capture, f.sampleRate);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], Record(kIdle, 5000));
}

TEST_F(SmartCardHostTest, ASampleRateOfZeroGivesOnlyTheClosingRecords)
{
    SmartCardFormat f;
    SmartCardLineGenerator gen(f);
    gen.AddBytes({0x3B, 0x00});
    gen.Reset();
    const Capture capture = gen.Build();
    const std::vector<Record> r = PluginHostFixture::Decode(capture, 0);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], Record(kReset, gen.ResetEdge(0)));
    EXPECT_EQ(r[1], Record(kIdle, capture.End()));
}

// Too few transitions to detect a format: the 8E2 starting format at 9600 baud decodes.
TEST_F(SmartCardHostTest, FailedDetectionDecodesTheStartingFormat)
{
    SmartCardFormat f;
    f.sampleRate = 1000000;
    f.clockHz = 9600 * 16;
    f.clocksPerEtu = 16; // 9600 baud
    SmartCardLineGenerator gen(f);
    gen.AddBytes({0x00}); // start bit, 8 zeros and parity 0 low: two transitions on I/O
    const std::vector<Record> r = WithoutIdle(Decode(gen, f));
    EXPECT_EQ(Bytes(r), (std::vector<uint8_t>{0x00}));
}

TEST_F(SmartCardHostTest, RefusedCaptureGivesNoRecords)
{
    SmartCardFormat f;
    SmartCardLineGenerator gen(f);
    gen.AddBytes({0x3B});
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_TRUE(Decode(gen, f).empty());
}

// The receiver's error signal after a wrong parity (I/O low from 10.5 etu for an etu) is no byte.
// The repetition follows after the time the engine needs to let the pulse's frame go (a repetition
// sooner than that is cut by the pulse's frame).
TEST_F(SmartCardHostTest, TheErrorSignalIsNoCharacter)
{
    SmartCardFormat f;
    SmartCardLineGenerator gen(f);
    gen.AddBytes({0x3B, 0x60});
    SmartCardByte b;
    b.value = 0x42;
    b.badParity = true;
    b.errorSignal = true;
    gen.Add(b);
    gen.AddBytes({0x42, 0x13}, 10);
    const std::vector<Record> r = WithoutIdle(Decode(gen, f));
    EXPECT_EQ(Bytes(r), (std::vector<uint8_t>{0x3B, 0x60, 0x42, 0x42, 0x13}));
    EXPECT_EQ(CountKind(r, kStart), 5u);
    EXPECT_EQ(CountKind(r, kEnd), 5u);
    EXPECT_EQ(CountKind(r, kParity), 5u);
}

// Init State shares its word with the engine's invert bit (bit 31): an APDU state (index 9 and
// above) must not invert the bytes the engine reads.
TEST_F(SmartCardHostTest, AnApduInitStateKeepsTheLinesBits)
{
    SmartCardFormat f;
    SmartCardLineGenerator gen(f);
    gen.AddBytes({0x00, 0xA4, 0x04, 0x00});
    SmartCard::Word(&host.Cfg(), 2) = (SmartCard::Word(&host.Cfg(), 2) & 0x0FFFFFFF) | 9u << 28;
    const std::vector<Record> r = WithoutIdle(Decode(gen, f));
    EXPECT_EQ(Bytes(r), (std::vector<uint8_t>{0x00, 0xA4, 0x04, 0x00}));
    EXPECT_EQ(SmartCard::InitState(&host.Cfg()), 9); // the word is put back after the pass
}
