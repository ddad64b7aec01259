// The UART engine over generated lines: records and positions, every frame format, errors kept
// and marked, and the formats it refuses.
#include "plugins/framework/engines/uart/tests/UartEngineFixture.h"
#include "plugins/framework/engines/uart/SampleThresholds.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

uint32_t type(uint32_t code) { return code & VoUart::kTypeMask; }

} // namespace

TEST_F(UartEngineTest, EightN1CharactersWithTheirIdleRecords)
{
    UartLineFormat f;
    UartLineGenerator gen(f, 0);
    gen.AddBytes({'H', 'i', '!'});
    Use(gen.Build(), f.sampleRate);
    const std::vector<Record> r = Decode(Params(9600));
    ASSERT_TRUE(decoded);
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0], Record(VoUart::kIdle, 0));
    const double g = VoUart::BitLength(f.sampleRate, 9600);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(type(r[1 + 2 * i].first), VoUart::kData);
        EXPECT_EQ(r[1 + 2 * i].second, gen.StartOf(i));
        EXPECT_EQ(r[1 + 2 * i].first & 0xF, 0u);
        EXPECT_EQ((r[1 + 2 * i].first >> 20) & 0xF, 4u);
        if (i > 0) { // the idle record between two characters begins at the previous stop point
            EXPECT_EQ(r[2 * i], Record(VoUart::kIdle, int64_t(double(gen.StartOf(i - 1)) + 9.5 * g)));
        }
    }
    EXPECT_EQ(DataValues(r), (std::vector<uint32_t>{'H', 'i', '!'}));
    EXPECT_EQ(r[6].first, VoUart::kLongIdle);
    EXPECT_EQ(r[7], Record(VoUart::kIdle, capture.End()));
}

TEST_F(UartEngineTest, LongGapGivesTheLongIdleType)
{
    UartLineFormat f;
    UartLineGenerator gen(f, 0);
    gen.AddBytes({0x31});
    UartChar late;
    late.value = 0x32;
    late.gapBits = 40;
    gen.Add(late);
    Use(gen.Build(), f.sampleRate);
    const std::vector<Record> r = Decode(Params(9600));
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r[2].first, VoUart::kLongIdle);
    EXPECT_EQ(DataValues(r), (std::vector<uint32_t>{0x31, 0x32}));
}

struct FormatCase {
    int dataBits;
    int parity;
    double stop;
    bool idleHigh;
    bool msbFirst;
};

class UartFormatTest : public UartEngineTest, public ::testing::WithParamInterface<FormatCase>
{
};

TEST_P(UartFormatTest, DecodesWhatWasSent)
{
    const FormatCase c = GetParam();
    UartLineFormat f;
    f.sampleRate = 2000000;
    f.bitRate = 19200;
    f.dataBits = c.dataBits;
    f.parity = c.parity;
    f.stopBits = c.stop;
    f.idleHigh = c.idleHigh;
    f.msbFirst = c.msbFirst;
    std::vector<uint32_t> values;
    const uint32_t mask = (1u << c.dataBits) - 1;
    for (uint32_t v : {0x00u, 0x55u, 0xAAu, 0x0Fu, 0x1F3u, 0xFFFFu, 0x8001u, 0x1234u})
        values.push_back(v & mask);
    UartLineGenerator gen(f, 3);
    gen.AddBytes(values, 0); // back to back: every start edge follows a stop bit directly
    Use(gen.Build(), f.sampleRate);
    cfg.iChannelMap[0] = 3;
    cfg.wDecoderFlags = c.msbFirst ? VoUart::kFlagMsbFirst : 0;
    const std::vector<Record> r = Decode(Params(19200, c.dataBits, c.parity, c.stop, c.idleHigh ? 1 : 0));
    EXPECT_EQ(DataValues(r), values);
    for (const Record &rec : r) {
        if (type(rec.first) == VoUart::kData) {
            EXPECT_EQ(rec.first & 0xF, 0u) << std::hex << rec.first;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, UartFormatTest,
                         ::testing::Values(FormatCase{8, 0, 1, true, false}, FormatCase{5, 0, 1, true, false},
                                           FormatCase{7, 2, 1, true, false}, FormatCase{9, 1, 2, true, false},
                                           FormatCase{8, 3, 1.5, true, false}, FormatCase{8, 4, 1, true, false},
                                           FormatCase{16, 0, 1, true, false}, FormatCase{4, 1, 1, true, false},
                                           FormatCase{8, 0, 1, false, false}, FormatCase{8, 2, 2, false, true},
                                           FormatCase{12, 0, 4.5, true, true}),
                         [](const ::testing::TestParamInfo<FormatCase> &info) {
                             const FormatCase &c = info.param;
                             return std::to_string(c.dataBits) + "NOEMS"[c.parity] +
                                    std::to_string(int(c.stop * 10)) + (c.idleHigh ? "" : "IdleLow") +
                                    (c.msbFirst ? "Msb" : "");
                         });

TEST_F(UartEngineTest, ParityErrorIsMarkedOnTheCharacter)
{
    UartLineFormat f;
    f.parity = 2;
    UartLineGenerator gen(f, 0);
    UartChar good, bad;
    good.value = 0x41;
    bad.value = 0x42;
    bad.badParity = true;
    gen.Add(good);
    gen.Add(bad);
    Use(gen.Build(), f.sampleRate);
    const std::vector<Record> r = Decode(Params(9600, 8, 2));
    ASSERT_EQ(DataValues(r), (std::vector<uint32_t>{0x41, 0x42}));
    EXPECT_EQ(r[1].first & VoUart::kParityError, 0u);
    EXPECT_EQ(r[3].first & VoUart::kParityError, VoUart::kParityError);
}

TEST_F(UartEngineTest, FramingErrorKeepsTheCharacterMarked)
{
    UartLineFormat f;
    UartLineGenerator gen(f, 0);
    UartChar c;
    c.value = 0x10;
    gen.Add(c);
    c.value = 0x20;
    c.badStop = true;
    gen.Add(c);
    c.value = 0x30;
    c.badStop = false;
    gen.Add(c);
    Use(gen.Build(), f.sampleRate);
    const std::vector<Record> r = Decode(Params(9600));
    ASSERT_EQ(DataValues(r), (std::vector<uint32_t>{0x10, 0x20, 0x30}));
    EXPECT_EQ(r[1].first & 0xF, 0u);
    EXPECT_EQ(r[3].first & 0xF, VoUart::kFramingError);
    EXPECT_EQ(r[3].second, gen.StartOf(1));
    EXPECT_EQ(r[5].first & 0xF, 0u);
}

// At 57600 bit/s and 1 MS/s, data bit 0's centre lies within a hair of 26 samples after the start
// edge, on the side that the rounding of each start's point gives. A pulse against the bit from
// there to the next sample is sampled, or not, as that frame's own point says, with S/P records
// (where the pulse is also the first edge after the start bit's centre) and without, back to back
// and after idle time.
TEST_F(UartEngineTest, AnEdgeOnACentreThatTheStartDecidesIsTakenAsTheFramesOwnPoint)
{
    UartLineFormat f;
    f.bitRate = 57600;
    const double g = VoUart::BitLength(f.sampleRate, f.bitRate);
    int64_t rel = 0;
    bool ambiguous = false;
    ASSERT_TRUE(SampleThresholds::RelativeThreshold(g / 2, g, true, &rel, &ambiguous));
    ASSERT_TRUE(ambiguous);
    ASSERT_EQ(rel, 25);
    UartLineGenerator gen(f, 0, 1e5);
    std::vector<uint32_t> sent;
    for (int i = 0; i < 300; ++i) {
        UartChar c;
        c.value = uint32_t(i * 37 + 11) & 0xFF;
        c.gapBits = i % 3 == 0 ? 0 : 0.37 * (i % 7);
        gen.Add(c);
        sent.push_back(c.value);
    }
    std::vector<LevelChange> pulses;
    std::vector<uint32_t> expected;
    for (size_t i = 0; i < sent.size(); ++i) {
        const int64_t start = gen.StartOf(i);
        const bool bit0 = sent[i] & 1;
        pulses.push_back({start + 26, 0, !bit0});
        pulses.push_back({start + 27, 0, bit0});
        const bool passedAtThePulse = (double(start) + g / 2) + g < double(start + 26);
        expected.push_back(passedAtThePulse ? sent[i] : sent[i] ^ 1);
    }
    Use(gen.Build(20, pulses), f.sampleRate);
    for (const uint32_t word2 : {0u, VoUart::kWord2ShowStartStop}) {
        cfg.dwSettings[2] = word2;
        EXPECT_EQ(DataValues(Decode(Params(57600))), expected) << std::hex << word2;
    }
}

// Frames whose start edges pass the last position where frames take the format's tests after
// their start edge (beyond it each finds its own): back to back, after short gaps and after long
// idle times, with S/P and without, the records are those of the same line near the capture's
// start, moved along. At 9600 bit/s and 1 MS/s the decoder's bit is 104 samples, so every point
// of a frame moves with its start edge exactly.
TEST_F(UartEngineTest, ALineAcrossTheRelativeLimitDecodesAsNearTheStart)
{
    UartLineFormat f;
    ASSERT_EQ(VoUart::BitLength(f.sampleRate, f.bitRate), 104.0);
    UartLineGenerator gen(f, 0);
    for (int i = 0; i < 60; ++i) {
        UartChar c;
        c.value = uint32_t(i * 53 + 7) & 0xFF;
        c.gapBits = i % 9 == 4 ? 40 : i % 2 ? 0 : 1.5;
        c.badStop = i % 11 == 7;
        gen.Add(c);
    }
    // Some thirty characters before the limit.
    const int64_t moved = int64_t(SampleThresholds::kRelativeLimit) - 31000 - gen.StartOf(0);
    const Capture nearStart = gen.Build();
    std::vector<LevelChange> farChanges = gen.Changes();
    for (LevelChange &c : farChanges)
        c.index += moved;
    farChanges.insert(farChanges.begin(), {0, 0, true});
    const Capture far = Capture::FromLevels(farChanges, nearStart.End() + moved);
    for (const uint32_t word2 : {0u, VoUart::kWord2ShowStartStop}) {
        cfg.dwSettings[2] = word2;
        Use(nearStart, f.sampleRate);
        const std::vector<Record> expected = Decode(Params(9600));
        Use(far, f.sampleRate);
        const std::vector<Record> r = Decode(Params(9600));
        ASSERT_EQ(r.size(), expected.size()) << word2;
        ASSERT_GE(r.size(), 120u);
        // The first idle record begins at 0 in both, and is long only far from it.
        for (size_t i = 1; i < r.size(); ++i) {
            EXPECT_EQ(r[i].first, expected[i].first) << word2 << " record " << i;
            EXPECT_EQ(r[i].second, expected[i].second + moved) << word2 << " record " << i;
        }
    }
}

TEST_F(UartEngineTest, BitRateOfZeroRefusesToDecode)
{
    UartLineFormat f;
    UartLineGenerator gen(f, 0);
    gen.AddBytes({0x55});
    Use(gen.Build(), f.sampleRate);
    EXPECT_TRUE(Decode(Params(0)).empty());
    EXPECT_FALSE(decoded);
    EXPECT_TRUE(Decode(Params(9600, 0)).empty()); // no data bits either
    EXPECT_FALSE(decoded);
}

TEST_F(UartEngineTest, ShowStartStopAddsTheBitRecords)
{
    UartLineFormat f;
    f.parity = 1;
    UartLineGenerator gen(f, 0);
    gen.AddBytes({0x07, 0x08});
    Use(gen.Build(), f.sampleRate);
    cfg.dwSettings[2] = VoUart::kWord2ShowStartStop;
    const std::vector<Record> r = Decode(Params(9600, 8, 1));
    const double g = VoUart::BitLength(f.sampleRate, 9600);
    ASSERT_GE(r.size(), 6u);
    EXPECT_EQ(type(r[0].first), VoUart::kIdle);
    EXPECT_EQ(r[1], Record(VoUart::kStartBit, gen.StartOf(0)));
    EXPECT_EQ(type(r[2].first), VoUart::kData);
    EXPECT_EQ(r[2].second, int64_t(double(gen.StartOf(0)) + g));
    EXPECT_EQ(type(r[3].first), VoUart::kParityBit);
    EXPECT_EQ((r[3].first >> 4) & 1, 0u); // 0x07 has three ones: odd parity bit 0
    EXPECT_EQ(r[3].second, int64_t(double(gen.StartOf(0)) + 9 * g));
    EXPECT_EQ(r[4], Record(VoUart::kStopBit, int64_t(double(gen.StartOf(0)) + 10 * g)));
}

TEST_F(UartEngineTest, BreakIsRecordedWithShowStartStop)
{
    UartLineFormat f;
    UartLineGenerator gen(f, 0);
    gen.AddBreak(25);
    gen.AddBytes({0x41});
    Use(gen.Build(), f.sampleRate);
    cfg.dwSettings[2] = VoUart::kWord2ShowStartStop;
    const std::vector<Record> r = Decode(Params(9600));
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[1], Record(VoUart::kBreak, gen.StartOf(0)));
    // The break's character is kept as 0 with a framing error; the next one decodes.
    EXPECT_EQ(DataValues(r), (std::vector<uint32_t>{0, 0x41}));
}

TEST_F(UartEngineTest, InvertBitsKeepsParityOnTheBitsAsSampled)
{
    UartLineFormat f;
    f.parity = 2;
    UartLineGenerator gen(f, 0);
    gen.AddBytes({0x0F});
    Use(gen.Build(), f.sampleRate);
    cfg.dwSettings[2] = VoUart::kWord2InvertBits;
    const std::vector<Record> r = Decode(Params(9600, 8, 2));
    ASSERT_EQ(DataValues(r), (std::vector<uint32_t>{0xF0}));
    EXPECT_EQ(r[1].first & 0xF, 0u);
}

TEST_F(UartEngineTest, TwoChannelsDecodeIntoTheirOwnStores)
{
    UartLineFormat f;
    UartLineGenerator tx(f, 0), rx(f, 1, 35);
    tx.AddBytes({'a', 'b'});
    rx.AddBytes({'c'});
    std::vector<LevelChange> more = rx.Changes();
    more.push_back({0, 1, true});
    Use(tx.Build(40, more), f.sampleRate);
    cfg.wDecoderFlags = VoUart::kFlagTwoChannels;
    EXPECT_EQ(DataValues(Decode(Params(9600), 0)), (std::vector<uint32_t>{'a', 'b'}));
    EXPECT_EQ(DataValues(Decode(Params(9600), 1)), (std::vector<uint32_t>{'c'}));
}

TEST_F(UartEngineTest, StopWordEndsThePassWithoutClosingRecords)
{
    UartLineFormat f;
    UartLineGenerator gen(f, 0);
    gen.AddBytes({1, 2, 3});
    Use(gen.Build(), f.sampleRate);
    stop = 1;
    EXPECT_TRUE(Decode(Params(9600)).empty());
    EXPECT_FALSE(decoded);
}

TEST(UartEngine, StepProgressScalesTheFractionAndNeverGoesBack)
{
    _PLUGINCFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    uint32_t stop = 0;
    cfg.pStopWord = &stop;
    // The decode pass (weight 500) fills half the bar; the report pass the rest.
    EXPECT_TRUE(VoUart::StepProgress(&cfg, 0, 1000, 100, 1, 1, 1));
    EXPECT_EQ(cfg.iProgress, 50);
    EXPECT_TRUE(VoUart::StepProgress(&cfg, 0, 1000, 50, 1, 1, 1));
    EXPECT_EQ(cfg.iProgress, 50);
    EXPECT_TRUE(VoUart::StepProgress(&cfg, 0, 1000, 1000, 1, 1, 1));
    EXPECT_EQ(cfg.iProgress, 500);
    EXPECT_TRUE(VoUart::StepProgress(&cfg, 0, 1000, 900, 2, 3, 1)); // 2700 is above 1000: kept
    EXPECT_EQ(cfg.iProgress, 500);
    cfg.iProgress = 0;
    EXPECT_TRUE(VoUart::StepProgress(&cfg, 0, 1000, 1000, 0, 15, 30));
    EXPECT_EQ(cfg.iProgress, 125);
    EXPECT_FALSE(VoUart::StepProgress(&cfg, 5, 5, 5, 0, 1, 1));
    stop = 1;
    EXPECT_FALSE(VoUart::StepProgress(&cfg, 0, 1000, 10, 2, 1, 1));
}

TEST(UartEngine, AnalysedRangeTakesTheCursorsInOrder)
{
    _PLUGINCFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    const int64_t marks[7] = {10000, 500, 900, 300, 0, 0, 0};
    std::memcpy(cfg.i64Marks, marks, sizeof marks);
    int64_t a = 0, b = 0;
    VoUart::AnalysedRange(&cfg, &a, &b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 10000);
    cfg.dwSettings[1] = (3u << 8) | (2u << 12); // cursor B to cursor A: swapped
    VoUart::AnalysedRange(&cfg, &a, &b);
    EXPECT_EQ(a, 300);
    EXPECT_EQ(b, 900);
    cfg.dwSettings[1] = (15u << 8) | (1u << 12); // no such cursor: the buffer head
    VoUart::AnalysedRange(&cfg, &a, &b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 500);
}

// The frame-gap test runs as an integer compare; it must give the division's answer on both sides
// of its threshold, for bit lengths from a few samples to many and gaps of every frame size.
TEST(UartFrameGap, ThresholdGivesTheDivisionsAnswer)
{
    const double rates[] = {9600, 19200, 115200, 1000000, 3000000, 12345.678};
    const uint64_t sampleRates[] = {1000000, 10000000, 100000000, 400000000, 1000000007};
    const double gaps[] = {0, 1.5, 14.5, 17.5, 22.5, 27.5, 1e-300};
    for (double rate : rates)
        for (uint64_t sampleRate : sampleRates)
            for (double bits : gaps) {
                const double g = VoUart::BitLength(sampleRate, rate);
                const int64_t d = VoUart::SamplesReaching(bits, g);
                ASSERT_LT(d, INT64_MAX) << rate << " " << sampleRate << " " << bits;
                EXPECT_GE(double(d) / g, bits) << rate << " " << sampleRate << " " << bits;
                if (d > 0) {
                    EXPECT_LT(double(d - 1) / g, bits) << rate << " " << sampleRate << " " << bits;
                }
            }
    // Gaps no sample count reaches.
    EXPECT_EQ(VoUart::SamplesReaching(1e300, 10.0), INT64_MAX);
    EXPECT_EQ(VoUart::SamplesReaching(std::numeric_limits<double>::infinity(), 10.0), INT64_MAX);
}
