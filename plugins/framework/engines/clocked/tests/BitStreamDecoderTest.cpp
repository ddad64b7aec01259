// The bit-stream decoder over a capture served through the sample-access callback.
#include "plugins/framework/engines/clocked/BitStreamDecoder.h"

#include "plugins/framework/samples/SampleCursor.h"
#include "testing/decodehost/Capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <memory>

namespace {

// Channel DATA + 1 is used as well, by the word cases with two data channels, so it has to stay
// free.
constexpr int32_t CS = 0, CLK = 1, DATA = 2;

// The callback receives only an index and a buffer, so it finds the capture through this pointer.
// Load must set it before a decoder starts.
const Capture *g_capture = nullptr;
int64_t serve(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }

// A bus of clock periods of 10 samples: chip select, then bits on DATA set before each rising edge.
struct Bus {
    std::vector<LevelChange> changes;
    int64_t t = 10;
    // The change lands at the current time and 10 quiet samples follow, so right after a call the
    // change lies at t - 10.
    void select(bool level) { changes.push_back({t, CS, level}); t += 10; }
    // Data changes 5 samples before the rising edge. The falling edge lands on the sample where
    // the next bit's data, or a following chip-select change, is placed, so a release after a byte
    // coincides with its last falling edge.
    void bit(bool value)
    {
        changes.push_back({t, DATA, value});
        changes.push_back({t + 5, CLK, true});
        changes.push_back({t + 10, CLK, false});
        t += 10;
    }
    void byte(uint8_t value)
    {
        for (int b = 7; b >= 0; --b)
            bit((value >> b) & 1);
    }
};

class SamplerTest : public ::testing::Test
{
protected:
    // The 20 extra samples keep the last change clear of the end of the capture. The configuration
    // is zeroed here, so a test that needs another field has to set it after this call.
    void Load(const Bus &bus)
    {
        m_capture = Capture::FromLevels(bus.changes, bus.t + 20);
        g_capture = &m_capture;
        std::memset(&m_cfg, 0, sizeof m_cfg);
        m_cfg.dwSize = kPluginCfgSize;
        m_cfg.pfnSample = &serve;
        m_cfg.i64Marks[0] = m_capture.End();
    }
    void Line(BitStreamDecoder &s, int width, bool msb, bool rising = true)
    {
        s.SetLaneMode(true);
        s.SetLaneCount(1);
        s.SetWordBits(0, width);
        // The last argument repeats the sampling direction, so a frame may start on the very first
        // sampling edge.
        s.SetClock(0, CLK, rising, !rising, rising);
        s.SetChipSelect(0, CS, true, true);
        const int32_t data[1] = {DATA};
        s.SetDataChannels(0, data, 1);
        // The bit order goes last because setting the data channels resets it, which one of the
        // word cases below checks.
        s.SetMsbFirst(0, msb);
    }

    Capture m_capture;
    _PLUGINCFG m_cfg;
    SampleCursor m_cursor;
};

} // namespace

TEST_F(SamplerTest, SamplesWordsWhileSelected)
{
    Bus bus;
    bus.byte(0xFF); // clocked before chip select: not sampled
    bus.select(true);
    // The unselected byte ends at 90, where chip select rises, so the next bit begins at 100 and
    // its rising edge is at 105.
    const int64_t firstEdge = bus.t + 5;
    bus.byte(0xA5);
    bus.select(false);
    Load(bus);
    BitStreamDecoder s(&m_cfg);
    Line(s, 8, true);
    ASSERT_TRUE(s.Start(&m_cursor, 0, m_capture.End()));
    uint64_t word = 0;
    std::vector<int64_t> positions;
    // The word is taken and reset in the step that completes it, so positions holds the edges of
    // that word alone.
    while (s.Step())
        if (s.WordReady(0))
            word = s.TakeWord(0, &positions, false, true);
    EXPECT_EQ(word, 0xA5u);
    ASSERT_EQ(positions.size(), 8u);
    EXPECT_EQ(positions.front(), firstEdge);
    // Eight rising edges 10 samples apart span seven periods, from 105 to 175.
    EXPECT_EQ(positions.back(), firstEdge + 70);
    EXPECT_FALSE(s.LaneActive(0));
    // Chip select falls at 180 and select then moves t to 190. The first call clears the position,
    // so the second gives 0.
    EXPECT_EQ(s.TakeFrameEnd(0, true), bus.t - 10);
    EXPECT_EQ(s.TakeFrameEnd(0, false), 0);
    EXPECT_EQ(s.ClockPeriod(0), 10);
}

TEST_F(SamplerTest, LeastSignificantFirstAndIncompleteWords)
{
    Bus bus;
    bus.select(true);
    bus.byte(0xC0); // 1, 1, then zeros
    Load(bus);
    BitStreamDecoder s(&m_cfg);
    Line(s, 16, false);
    // Only 8 of the 16 bits arrive, so the word stays unfinished to the end of the capture.
    ASSERT_TRUE(s.Start(&m_cursor, 0, m_capture.End()));
    while (s.Step()) {
    }
    std::vector<int64_t> positions{99};
    // Reset is requested here too, but a refused take must not act on it: the 8 bits are still
    // counted below.
    EXPECT_EQ(s.TakeWord(0, &positions, false, true), 0u);
    EXPECT_EQ(positions, std::vector<int64_t>{99}); // untouched: the word is not complete
    EXPECT_EQ(s.BitCount(0), 8);
    // Sent most significant first, 0xC0 begins with two ones. Read least significant first they
    // fill bits 0 and 1, giving 3.
    EXPECT_EQ(s.TakeWord(0, &positions, true, true), 0x3u);
    EXPECT_EQ(positions.size(), 8u);
    EXPECT_EQ(s.BitCount(0), 0);
}

TEST_F(SamplerTest, ChipSelectActiveAtTheStartIsNotALiveTransaction)
{
    Bus bus;
    // The change is pushed directly because select would put it at sample 10, where it would be a
    // real activation inside the range.
    bus.changes.push_back({0, CS, true});
    bus.byte(0x11);
    bus.select(false);
    bus.select(true);
    bus.byte(0x22);
    Load(bus);
    BitStreamDecoder s(&m_cfg);
    Line(s, 8, true);
    ASSERT_TRUE(s.Start(&m_cursor, 0, m_capture.End()));
    std::vector<uint64_t> words;
    while (s.Step())
        if (s.WordReady(0))
            words.push_back(s.TakeWord(0, nullptr, false, true));
    // 0x11 is clocked before the release at 90 and must not show up. The activation at 100 is the
    // first one seen as a change, so only 0x22 is read.
    EXPECT_EQ(words, std::vector<uint64_t>{0x22});
}

TEST_F(SamplerTest, LinesThatDoNotExistAreRefused)
{
    BitStreamDecoder s(&m_cfg);
    EXPECT_FALSE(s.SetLaneCount(1)); // lane mode off
    s.SetLaneMode(true);
    s.SetLaneCount(1);
    // Only lane 0 exists. Setters refuse a number past the end or below zero, and queries answer
    // with false or 0.
    EXPECT_FALSE(s.SetWordBits(1, 8));
    EXPECT_FALSE(s.SetClock(-1, 0, true, false, true));
    EXPECT_FALSE(s.LaneActive(2));
    EXPECT_EQ(s.ClockPeriod(5), 0);
}

namespace {

// One lane over one byte sent MSB first while selected: the word it reads back and the
// positions it took, for the bit orders, call orders and data-channel counts.
struct WordCase {
    const char *name;
    uint8_t sent;
    int wordBits;
    bool msbFirst;
    bool orderSetAfterChannels; // SetMsbFirst after SetDataChannels (the documented order)
    int dataChannels;           // 2: DATA and DATA + 1 carry the same bits
    uint64_t word;
    size_t positions;
};

// 0x01 arrives as seven zeros and a one, so least significant first the one lands in bit 7: 0x80.
// The third case asks for most significant first too early and still reads 0x80 instead of 0x01.
// With two channels each bit of 0xA0 counts twice, so its first four bits 1, 0, 1, 0 become
// 11001100, or 0xCC.
const WordCase kWordCases[] = {
    {"A5 MSB first", 0xA5, 8, true, true, 1, 0xA5, 8},
    {"01 LSB first reads 80", 0x01, 8, false, true, 1, 0x80, 8},
    {"bit order set before the channels is cleared", 0x01, 8, true, false, 1, 0x80, 8},
    {"two data channels fill 8 bits in 4 edges", 0xA0, 8, true, true, 2, 0xCC, 4},
};

class BitStreamWordTest : public SamplerTest, public ::testing::WithParamInterface<WordCase>
{
};

TEST_P(BitStreamWordTest, ReadsTheWord)
{
    const WordCase &c = GetParam();
    Bus bus;
    bus.select(true);
    bus.byte(c.sent);
    // The loop runs over a copy because push_back may reallocate the vector it adds to.
    for (const LevelChange &ch : std::vector<LevelChange>(bus.changes))
        if (ch.channel == DATA)
            bus.changes.push_back({ch.index, DATA + 1, ch.level});
    // The mirrored changes were appended behind the others, so they are sorted back into time
    // order; the stable sort keeps changes at the same sample in the order they were added. The
    // release is added afterwards and is not earlier than any of them.
    std::stable_sort(bus.changes.begin(), bus.changes.end(),
                     [](const LevelChange &a, const LevelChange &b) { return a.index < b.index; });
    bus.select(false);
    Load(bus);
    BitStreamDecoder s(&m_cfg);
    s.SetLaneMode(true);
    s.SetLaneCount(1);
    s.SetWordBits(0, c.wordBits);
    s.SetClock(0, CLK, true, false, true);
    s.SetChipSelect(0, CS, true, true);
    const int32_t data[2] = {DATA, DATA + 1};
    if (!c.orderSetAfterChannels)
        s.SetMsbFirst(0, c.msbFirst);
    s.SetDataChannels(0, data, c.dataChannels);
    if (c.orderSetAfterChannels)
        s.SetMsbFirst(0, c.msbFirst);
    ASSERT_TRUE(s.Start(&m_cursor, 0, m_capture.End()));
    uint64_t word = 0;
    std::vector<int64_t> positions;
    bool taken = false;
    // Only the first word counts. With two channels the last four bits of 0xA0 would fill a second
    // word with zeros and overwrite the expected one.
    while (s.Step() && !taken) {
        if (s.WordReady(0)) {
            word = s.TakeWord(0, &positions, false, true);
            taken = true;
        }
    }
    EXPECT_TRUE(taken);
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(positions.size(), c.positions);
}

INSTANTIATE_TEST_SUITE_P(Lanes, BitStreamWordTest, ::testing::ValuesIn(kWordCases),
                         [](const ::testing::TestParamInfo<WordCase> &info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "A5 MSB first" becomes A5_MSB_first. The cast is needed
                             // because isalnum is undefined for negative char values.
                             std::string n;
                             for (const char *p = info.param.name; *p; ++p)
                                 n += std::isalnum(uint8_t(*p)) ? *p : '_';
                             return n;
                         });

TEST_F(SamplerTest, ClockEdgesWithoutChipSelectChangeNothingButLevels)
{
    Bus bus;
    bus.byte(0xFF);
    Load(bus);
    BitStreamDecoder s(&m_cfg);
    Line(s, 8, true);
    ASSERT_TRUE(s.Start(&m_cursor, 0, m_capture.End()));
    while (s.Step()) {
        // Chip select never changes in this capture, so all eight clock pulses have to pass
        // without a trace, checked at each step and not just at the end.
        EXPECT_FALSE(s.LaneActive(0));
        EXPECT_FALSE(s.WordReady(0));
        EXPECT_EQ(s.BitCount(0), 0);
    }
    EXPECT_EQ(s.Timing(0)->periods, 0u);
}

TEST_F(SamplerTest, ClockTimingAt100MHz)
{
    Bus bus;
    bus.select(true);
    bus.byte(0x5A);
    bus.select(false);
    Load(bus);
    // Set after Load, which zeroes the configuration, and before the decoder is created.
    m_cfg.u64SampleRate = 100000000;
    BitStreamDecoder s(&m_cfg);
    Line(s, 8, true);
    ASSERT_TRUE(s.Start(&m_cursor, 0, m_capture.End()));
    while (s.Step()) {
    }
    // At 100 MHz a sample lasts 10 ns, so a period of 5 high and 5 low samples is 100 ns, which is
    // 100000 ps or 10 MHz.
    const LaneTiming &t = *s.Timing(0);
    EXPECT_EQ(t.highSamples, 5u);
    EXPECT_EQ(t.lowSamples, 5u);
    EXPECT_EQ(t.periodSamples, 10u);
    EXPECT_EQ(t.periodPs, 100000u);
    EXPECT_EQ(t.frequency, 10000000u);
    EXPECT_EQ(t.periodSamplesAverage, 10u);
    EXPECT_EQ(t.frequencyAverage, 10000000u);
    EXPECT_GT(t.periods, 0u);
}

TEST_F(SamplerTest, AFrameStartsOnlyOnItsStartEdge)
{
    // sampled on rising edges, but a frame may start only at a falling one: nothing is read
    Bus bus;
    bus.select(true);
    bus.byte(0xA5);
    bus.select(false);
    Load(bus);
    BitStreamDecoder s(&m_cfg);
    Line(s, 8, true);
    // Replaces the clock setup made by Line: only the last argument differs, asking for a falling
    // start edge while sampling stays on rising ones.
    s.SetClock(0, CLK, true, false, false);
    ASSERT_TRUE(s.Start(&m_cursor, 0, m_capture.End()));
    while (s.Step())
        EXPECT_EQ(s.BitCount(0), 0);
    // Chip select goes active at sample 10, so a nonzero frame start shows that the lane was
    // activated and still read no bits.
    EXPECT_NE(s.FrameStart(0), 0);
}

} // namespace
