// The clocked bit sampler over a capture served through the sample-access callback.
#include "plugins/framework/engines/clocked/ClockedBitSampler.h"

#include "plugins/framework/samples/SampleCursor.h"
#include "testing/decodehost/Capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

constexpr int32_t CS = 0, CLK = 1, DATA = 2;

// The callback receives no context argument, so it finds the capture through this global. Load
// points it at the fixture's own capture, which has to stay alive while a sampler reads.
const Capture *g_capture = nullptr;
int64_t serve(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }

// A bus of clock periods of 10 samples: chip select, then bits on DATA set before each rising edge.
struct Bus {
    std::vector<LevelChange> changes;
    int64_t t = 10;
    void select(bool level) { changes.push_back({t, CS, level}); t += 10; }
    void bit(bool value)
    {
        // DATA changes at t, the clock rises at t + 5 and falls at t + 10. The fall shares its
        // position with the next bit's DATA change, so a rising edge reads a level that has
        // settled for 5 samples.
        changes.push_back({t, DATA, value});
        changes.push_back({t + 5, CLK, true});
        changes.push_back({t + 10, CLK, false});
        t += 10;
    }
    void byte(uint8_t value)
    {
        // Bits go out from bit 7 down, so a line set to least significant first rebuilds the byte
        // reversed.
        for (int b = 7; b >= 0; --b)
            bit((value >> b) & 1);
    }
};

class SamplerTest : public ::testing::Test
{
protected:
    void Load(const Bus &bus)
    {
        m_capture = Capture::FromLevels(bus.changes, bus.t + 20);
        g_capture = &m_capture;
        std::memset(&m_cfg, 0, sizeof m_cfg);
        m_cfg.dwSize = kPluginCfgSize;
        m_cfg.pfnSample = &serve;
        m_cfg.i64Marks[0] = m_capture.End();
    }
    void Line(ClockedBitSampler &s, int width, bool msb, bool rising = true)
    {
        s.SetLineCount(1);
        s.SetWordWidth(0, width);
        s.SetClock(0, CLK, rising, !rising, rising);
        s.SetChipSelect(0, CS, true, true);
        const int32_t data[1] = {DATA};
        s.SetDataChannels(0, data, 1);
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
    const int64_t firstEdge = bus.t + 5;
    bus.byte(0xA5);
    bus.select(false);
    Load(bus);
    ClockedBitSampler s(&m_cfg);
    Line(s, 8, true);
    ASSERT_TRUE(s.Start(&m_cursor, 0, m_capture.End()));
    uint64_t word = 0;
    std::vector<int64_t> positions;
    while (s.Step())
        if (s.IsWordComplete(0))
            word = s.TakeBits(0, &positions, false, true);
    EXPECT_EQ(word, 0xA5u);
    ASSERT_EQ(positions.size(), 8u);
    EXPECT_EQ(positions.front(), firstEdge);
    // Eight rising edges span seven periods of 10 samples, here 105 to 175.
    EXPECT_EQ(positions.back(), firstEdge + 70);
    EXPECT_FALSE(s.IsSelected(0));
    EXPECT_EQ(s.TakeReleasePosition(0, true), bus.t - 10);
    // After the call that passes true, the release position (180 here) is gone and reads as 0.
    EXPECT_EQ(s.TakeReleasePosition(0, false), 0);
    EXPECT_EQ(s.ClockPeriod(0), 10);
}

TEST_F(SamplerTest, LeastSignificantFirstAndIncompleteWords)
{
    Bus bus;
    bus.select(true);
    bus.byte(0xC0); // 1, 1, then zeros
    Load(bus);
    ClockedBitSampler s(&m_cfg);
    Line(s, 16, false);
    ASSERT_TRUE(s.Start(&m_cursor, 0, m_capture.End()));
    while (s.Step()) {
    }
    // The 99 tells two outcomes apart: a refused take leaves it in place, while the forced take
    // below replaces it, since appending would give nine entries.
    std::vector<int64_t> positions{99};
    EXPECT_EQ(s.TakeBits(0, &positions, false, true), 0u);
    EXPECT_EQ(positions, std::vector<int64_t>{99}); // untouched: the word is not complete
    EXPECT_EQ(s.BitCount(0), 8);
    // The third argument forces out a partial word. The first bit received lands in bit 0, so 1,
    // 1, 0... gives 0x3.
    EXPECT_EQ(s.TakeBits(0, &positions, true, true), 0x3u);
    EXPECT_EQ(positions.size(), 8u);
    EXPECT_EQ(s.BitCount(0), 0);
}

TEST_F(SamplerTest, ChipSelectActiveAtTheStartIsNotALiveTransaction)
{
    Bus bus;
    // Pushed directly instead of through select, so the line is already active at sample 0 and has
    // no activating edge. 0x11 is therefore dropped and 0x22 kept.
    bus.changes.push_back({0, CS, true});
    bus.byte(0x11);
    bus.select(false);
    bus.select(true);
    bus.byte(0x22);
    Load(bus);
    ClockedBitSampler s(&m_cfg);
    Line(s, 8, true);
    ASSERT_TRUE(s.Start(&m_cursor, 0, m_capture.End()));
    std::vector<uint64_t> words;
    while (s.Step())
        if (s.IsWordComplete(0))
            words.push_back(s.TakeBits(0, nullptr, false, true));
    EXPECT_EQ(words, std::vector<uint64_t>{0x22});
}

TEST_F(SamplerTest, LinesThatDoNotExistAreRefused)
{
    ClockedBitSampler s(&m_cfg);
    s.SetLineCount(1);
    // With one line configured, 0 is the sole valid index. Setters report a bad index with false,
    // and queries answer false or 0.
    EXPECT_FALSE(s.SetWordWidth(1, 8));
    EXPECT_FALSE(s.SetClock(-1, 0, true, false, true));
    EXPECT_FALSE(s.IsSelected(2));
    EXPECT_EQ(s.ClockPeriod(5), 0);
}
