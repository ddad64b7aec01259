// Decoding through the plug-in as the host loads it: framing by chip select and by guard time,
// bit order, word sizes, the write/latency/read cycle, data-valid delays and the external clock.
#include "plugins/dec_spi/tests/SpiHostFixture.h"

#include "common/plugin/PluginExports.h"

namespace {

const SpiBusGenerator::Lines kLines{0, 1, 2, 3};

} // namespace

class SpiDecodeTest : public SpiHostTest
{
};

TEST_F(SpiDecodeTest, FourWireWordWithChipSelect)
{
    Configure(0, false, {0, 2, 3, 1});
    SpiBusGenerator g(kLines, 0, 0);
    g.Select();
    g.Word(0xC0, 0x5A, 8);
    g.Deselect();
    const auto r = Decode(g.Build());
    const int64_t first = g.SampleEdges().front(), last = g.SampleEdges().back();
    const std::vector<Record> expected{{1, first}, {0xC0, first}, {0x5A, first}, {0, last}, {0, g.End()}};
    EXPECT_EQ(r, expected);
}

TEST_F(SpiDecodeTest, LsbFirstTakesTheFirstBitAsBitZero)
{
    Configure(0, false, {0, 2, 3, 1}, 8, true, false);
    SpiBusGenerator g(kLines, 0, 0);
    g.Select();
    g.Word(0x03, 0x5A, 8, false); // the line carries 1,1,0,0,0,0,0,0 and 0,1,0,1,1,0,1,0
    g.Deselect();
    const auto r = Decode(g.Build());
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[1].first, 0x03u);
    EXPECT_EQ(r[2].first, 0x5Au);
}

TEST_F(SpiDecodeTest, FrameActiveAtTheStartIsSkipped)
{
    Configure(0, false, {0, 2, 3, 1});
    SpiBusGenerator g(kLines, 0, 0, 10, true, 0);
    g.Select(); // at sample 0: already active when the range starts at sample 1
    g.Word(0x11, 0x22, 8);
    g.Deselect();
    g.Select();
    g.Word(0x33, 0x44, 8);
    g.Deselect();
    const auto r = Decode(g.Build());
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[1].first, 0x33u);
    EXPECT_EQ(r[2].first, 0x44u);
}

TEST_F(SpiDecodeTest, ReleaseInsideAWordLeavesAPartialMark)
{
    Configure(0, false, {0, 2, 3, 1});
    SpiBusGenerator g(kLines, 0, 0);
    g.Select();
    g.Bits(0xFF, 0x00, 8, 5);
    const int64_t wordStart = g.SampleEdges().front();
    g.Deselect();
    const auto r = Decode(g.Build());
    const std::vector<Record> expected{{5, wordStart}, {0, g.LastCsChange()}, {0, g.End()}};
    EXPECT_EQ(r, expected);
}

TEST_F(SpiDecodeTest, GuardTimeSplitsFramesWithoutChipSelect)
{
    // Mode 3 (SDA, SCK), 300 ns at 100 MHz = 30 samples.
    Configure(3, false, {2, 1});
    host.Cfg().dwSettings[0] = 0x5300 | (300u << 16);
    SpiBusGenerator g({-1, 1, 2, -1}, 0, 0, 5);
    g.Word(0xA5, 0, 8);
    g.Bits(0x80, 0, 8, 3); // 3 bits, then a pause
    g.Idle(100);
    g.Word(0x3C, 0, 8);
    const auto r = Decode(g.Build(), 100000000);
    std::vector<uint32_t> codes;
    for (const Record &x : r)
        codes.push_back(x.first);
    // word, an idle mark at the unfinished word's start, the next frame's word, the end marks
    ASSERT_GE(codes.size(), 8u);
    EXPECT_EQ((std::vector<uint32_t>(codes.begin(), codes.begin() + 4)), (std::vector<uint32_t>{1, 0xA5, 0, 0}));
    EXPECT_EQ(r[3].second, g.SampleEdges()[8]);
    EXPECT_EQ((std::vector<uint32_t>(codes.begin() + 4, codes.begin() + 7)), (std::vector<uint32_t>{1, 0x3C, 0}));
    EXPECT_EQ(r[4].second, g.SampleEdges()[11]);
}

TEST_F(SpiDecodeTest, WideWordsHaveFiveEntries)
{
    Configure(0, false, {0, 2, 3, 1}, 40);
    SpiBusGenerator g(kLines, 0, 0);
    g.Select();
    g.Word(0x123456789Aull, 0xA987654321ull, 40);
    g.Deselect();
    const auto r = Decode(g.Build());
    ASSERT_GE(r.size(), 5u);
    EXPECT_EQ(r[0].first, 1u);
    EXPECT_EQ(r[1].first, 0x3456789Au);
    EXPECT_EQ(r[2].first, 0x12u);
    EXPECT_EQ(r[3].first, 0x87654321u);
    EXPECT_EQ(r[4].first, 0xA9u);
}

TEST_F(SpiDecodeTest, WriteLatencyReadCycle)
{
    Configure(1, false, {0, 2, 1});
    host.Cfg().wDecoderFlags |= 0x200;
    host.Cfg().dwSettings[1] = (host.Cfg().dwSettings[1] & 0xFFFF) | (2u << 16);
    host.Cfg().dwSettings[2] = (8u << 16) | 8u;
    SpiBusGenerator g(kLines, 0, 0);
    g.Select();
    g.Word(0x9F, 0, 8);
    g.Bits(0, 0, 2, 2); // latency
    g.Word(0x42, 0, 8);
    g.Word(0x17, 0, 8); // the next write
    g.Deselect();
    const auto r = Decode(g.Build());
    std::vector<uint32_t> codes;
    for (const Record &x : r)
        codes.push_back(x.first);
    const std::vector<uint32_t> expected{2, 0x9F, 0, 3, 0x9F, 0, 4, 0x42, 0, 2, 0x17, 0, 0, 0};
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(r[3].second, g.SampleEdges()[8]);
    EXPECT_EQ(r[6].second, g.SampleEdges()[10]);
}

TEST_F(SpiDecodeTest, TwoLinesWithDelayCountEachLine)
{
    // SDI on the rising edge, SDO on the falling edge, data valid 1 sample after the edge.
    Configure(0, false, {0, 2, 3, 1});
    host.Cfg().wDecoderFlags |= 0x8 | (1 << 12);
    // Built by hand: SDI is set before each rise, SDO before each fall.
    std::vector<LevelChange> c{{0, 0, true}};
    int64_t t = 20;
    c.push_back({t, 0, false});
    const uint8_t sdi = 0xA5, sdo = 0x3C;
    std::vector<int64_t> rises;
    for (int i = 7; i >= 0; --i) {
        c.push_back({t + 2, 2, bool((sdi >> i) & 1)});
        c.push_back({t + 5, 1, true});
        rises.push_back(t + 5);
        c.push_back({t + 7, 3, bool((sdo >> i) & 1)});
        c.push_back({t + 10, 1, false});
        t += 10;
    }
    c.push_back({t + 10, 0, true});
    const auto r = Decode(Capture::FromLevels(c, t + 40));
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[0], Record(1, rises.front() + 1));
    EXPECT_EQ(r[1].first, uint32_t(sdi));
    EXPECT_EQ(r[2].first, uint32_t(sdo));
}

TEST_F(SpiDecodeTest, OneLineDelayTakesTheBitAtEdgePlusDelay)
{
    Configure(1, false, {0, 2, 1});
    host.Cfg().wDecoderFlags |= (2 << 12);
    // The data line changes exactly 2 samples after each rising edge: the sampled bit is the new one.
    std::vector<LevelChange> c{{0, 0, true}};
    int64_t t = 20;
    c.push_back({t, 0, false});
    const uint8_t after = 0x96;
    for (int i = 7; i >= 0; --i) {
        c.push_back({t + 2, 2, !bool((after >> i) & 1)});
        c.push_back({t + 5, 1, true});
        c.push_back({t + 7, 2, bool((after >> i) & 1)});
        c.push_back({t + 10, 1, false});
        t += 10;
    }
    c.push_back({t + 10, 0, true});
    const auto r = Decode(Capture::FromLevels(c, t + 40));
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r[1].first, uint32_t(after));
    EXPECT_EQ(r[0].second, 25 + 2);
}

TEST_F(SpiDecodeTest, ExternalClockTakesEverySampleAsAnEdge)
{
    // Channel 5 is the external clock; the capture holds one sample per clock.
    int32_t list[16] = {5, -1};
    host.Bind().SetMsgInfo(kMsgChannelList, list);
    Configure(1, false, {0, 2, 1});
    host.Cfg().wDecoderFlags |= 0x80;
    std::vector<LevelChange> c{{0, 0, false}};      // a frame in progress at the start
    c.push_back({4, 0, true});                      // released
    c.push_back({10, 0, false});                    // the frame to decode: its first sample is a bit
    const uint8_t v = 0xB1;
    for (int i = 0; i < 8; ++i)
        c.push_back({10 + i, 2, bool((v >> (7 - i)) & 1)});
    c.push_back({18, 0, true});
    const auto r = Decode(Capture::FromLevels(c, 40));
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r[0].first, 1u);
    EXPECT_EQ(r[1].first, uint32_t(v));
    EXPECT_EQ(r[0].second, 10);
}

TEST_F(SpiDecodeTest, StopWordKeepsWhatWasDecoded)
{
    Configure(0, false, {0, 2, 3, 1});
    SpiBusGenerator g(kLines, 0, 0);
    for (int i = 0; i < 50; ++i) {
        g.Select();
        g.Word(uint64_t(i), 0, 8);
        g.Deselect();
    }
    m_capture = g.Build();
    host.SetCapture(&m_capture, 10000000);
    host.StopAfterSamples(200);
    host.Analysis();
    EXPECT_GT(host.RawCount(), 0);
    EXPECT_LT(host.RawCount(), 50 * 4);
}
