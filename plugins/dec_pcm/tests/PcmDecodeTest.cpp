// The PCM framings over generated links from known samples: modes A, B and multiple with one to
// eight slots and unlimited, 8 to 32 data bits, both start levels and latch edges, LSB first,
// frames cut short, gaps and wide pulses; the rate match, the refused settings and the blocks
// the decoder fills in itself.
#include "plugins/dec_pcm/tests/PcmHostFixture.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace PcmBus;

namespace {

uint32_t maskOf(int bits) { return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1; }

// Frames of `channels` values from a fixed sequence.
std::vector<Frame> knownFrames(int frames, int channels, int bits, uint32_t seed, int gap = 0)
{
    std::vector<Frame> out;
    uint32_t x = seed;
    for (int f = 0; f < frames; ++f) {
        Frame frame;
        frame.gapEdges = gap;
        for (int c = 0; c < channels; ++c) {
            x = x * 1103515245u + 12345u;
            const uint32_t v = (x ^ (x >> 13)) & maskOf(bits);
            frame.values.push_back(v);
        }
        out.push_back(frame);
    }
    // The extremes of the width among them.
    out[0].values[0] = maskOf(bits);
    if (frames > 1)
        out[1].values[0] = 0;
    return out;
}

struct FramingCase {
    const char *name;
    int mode;       // 0 A, 1 B, 2 multiple
    int countIndex; // 0..7, 8 unlimited
    int slotCount;  // values a frame
    int bits;
    bool lsbFirst, activeLow, risingLatch;
    bool exact;     // mode A without gaps
    int gap;
    int blanksPerFrame;
};

class PcmFramingTest : public PcmHostFixture, public ::testing::WithParamInterface<FramingCase>
{
};

TEST_P(PcmFramingTest, EverySampleComesBackInItsSlot)
{
    const FramingCase &c = GetParam();
    Format f;
    f.bits = c.bits;
    f.lsbFirst = c.lsbFirst;
    f.activeLow = c.activeLow;
    f.risingLatch = c.risingLatch;
    f.clockIdleHigh = c.risingLatch; // both idle levels of the clock
    const std::vector<Frame> frames = knownFrames(6, c.slotCount, c.bits, uint32_t(c.bits * 31 + c.slotCount), c.gap);
    const std::vector<Edge> edges = c.mode == 0   ? ModeA(frames, f, c.exact)
                                    : c.mode == 1 ? ModeB(frames, f)
                                                  : ModeMultiple(frames, f);
    Configure(c.mode, c.countIndex, c.bits, OptionsOf(f));
    const std::vector<Record> records = All(Build(edges, f).capture);
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records.front(), Record(0x10000000u, 0));
    EXPECT_EQ(records.back().first, 0x10000000u);
    const bool unlimited = c.countIndex == 8;
    std::vector<PcmSample> got = Samples(records, unlimited);
    // Mode B with unlimited slots closes every frame at the next pulse with an empty slot.
    std::vector<PcmSample> tail;
    if (unlimited && c.mode == 1) {
        for (const PcmSample &s : got)
            if (s.invalid)
                tail.push_back(s);
        got.erase(std::remove_if(got.begin(), got.end(), [](const PcmSample &s) { return s.invalid; }), got.end());
        ASSERT_EQ(tail.size(), frames.size());
        for (const PcmSample &s : tail) {
            EXPECT_EQ(s.value, 0u);
            EXPECT_EQ(s.slot, c.slotCount);
        }
    }
    ASSERT_EQ(got.size(), frames.size() * size_t(c.slotCount));
    for (size_t k = 0; k < got.size(); ++k) {
        const size_t frame = k / size_t(c.slotCount);
        const int slot = int(k % size_t(c.slotCount));
        EXPECT_EQ(got[k].slot, slot) << k;
        EXPECT_EQ(got[k].value, frames[frame].values[size_t(slot)]) << k;
        EXPECT_FALSE(got[k].invalid) << k;
    }
    if (c.blanksPerFrame >= 0) {
        EXPECT_EQ(Blanks(records), c.blanksPerFrame * int(frames.size())) << "blanks";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Framings, PcmFramingTest,
    ::testing::Values(FramingCase{"A_1x8_exact", 0, 0, 1, 8, false, false, false, true, 0, 0},
                      FramingCase{"A_2x16_exact_rising", 0, 1, 2, 16, false, false, true, true, 0, 0},
                      FramingCase{"A_8x32_low_lsb", 0, 7, 8, 32, true, true, false, true, 0, 0},
                      FramingCase{"A_3x24_gaps", 0, 2, 3, 24, false, false, true, false, 5, 1},
                      FramingCase{"A_unlimited_20x16", 0, 8, 20, 16, false, false, false, true, 0, 0},
                      FramingCase{"B_2x16_gaps", 1, 1, 2, 16, false, false, false, false, 4, 1},
                      FramingCase{"B_4x12_low_rising", 1, 3, 4, 12, false, true, true, false, 0, -1},
                      FramingCase{"B_unlimited_5x8", 1, 8, 5, 8, false, false, false, false, 0, 0},
                      FramingCase{"M_2x16_gaps", 2, 1, 2, 16, false, false, false, false, 3, 1},
                      FramingCase{"M_5x20_low_rising_lsb", 2, 4, 5, 20, true, true, true, false, 0, 1},
                      FramingCase{"M_1x32", 2, 0, 1, 32, false, false, false, false, 2, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// Mode A, two 16-bit slots in exact 32-bit frames: each sample starts at its first bit's edge,
// and the bit under the next pulse completes the second slot.
TEST_F(PcmHostFixture, ModeAExactFramesStartAtTheirFirstBit)
{
    Format f;
    const std::vector<Frame> frames = knownFrames(3, 2, 16, 7);
    const Generated g = Build(ModeA(frames, f, true), f);
    Configure(0, 1, 16);
    const std::vector<PcmSample> got = Samples(All(g.capture));
    ASSERT_EQ(got.size(), 6u);
    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ(got[k].position, g.latch[4 + 16 * k]) << k;
}

// Mode A with a frame of 40 bits: two samples, then one blank at the next edge.
TEST_F(PcmHostFixture, ModeALongFrameGivesTwoSamplesThenABlank)
{
    Format f;
    std::vector<Frame> frames = knownFrames(2, 2, 16, 3, 8);
    const Generated g = Build(ModeA(frames, f, false), f);
    Configure(0, 1, 16);
    const std::vector<Record> r = All(g.capture);
    ASSERT_EQ(Samples(r).size(), 4u);
    // start, s0 s0v s1 s1v, blank blank0, ... : the blank stands at the edge after the last bit.
    ASSERT_GE(r.size(), 7u);
    EXPECT_EQ(r[5].first, 0x10000001u);
    EXPECT_EQ(r[6].first, 0u);
    EXPECT_EQ(r[5].second, g.latch[3 + 1 + 32]);
}

// A frame cut short: the slot is padded with zero bits at the bottom and marked invalid, in
// each framing at the pulse that cuts it.
TEST_F(PcmHostFixture, FramesCutShortArePaddedAndMarked)
{
    Format f;
    std::vector<Frame> frames = knownFrames(3, 2, 16, 11);
    frames[1].sentBits = 24;
    const uint32_t cut = (frames[1].values[1] >> 8) << 8;
    struct Row {
        int mode;
        std::vector<Edge> edges;
    };
    const Row rows[] = {{0, ModeA(frames, f, true)}, {1, ModeB(frames, f)}, {2, ModeMultiple(frames, f)}};
    for (const Row &row : rows) {
        Configure(row.mode, 1, 16);
        const Generated g = Build(row.edges, f);
        const std::vector<PcmSample> got = Samples(All(g.capture));
        // The multiple mode's restart pads the frame's last slot, which ends the frame: the
        // next frame's bits find no frame open and are not taken.
        ASSERT_EQ(got.size(), row.mode == 2 ? 4u : 6u) << row.mode << ::testing::PrintToString(got);
        // The padded slot stands at its first bit (frame 1 slot 1: edge 3 + 1 + 32 + 16, one
        // edge later in mode B, whose frames carry no pulse of their own, and one more in the
        // multiple mode, whose pulses take an edge of their own).
        const size_t firstBit[3] = {3 + 1 + 32 + 16, 3 + 32 + 16, 3 + 1 + 32 + 1 + 16};
        EXPECT_EQ(got[3].position, g.latch[firstBit[row.mode]]) << row.mode;
        EXPECT_FALSE(got[2].invalid) << row.mode;
        EXPECT_EQ(got[2].value, frames[1].values[0]) << row.mode;
        EXPECT_TRUE(got[3].invalid) << row.mode;
        EXPECT_EQ(got[3].slot, 1) << row.mode;
        EXPECT_EQ(got[3].value, cut) << row.mode;
        if (row.mode != 2) {
            EXPECT_EQ(got[4].value, frames[2].values[0]) << row.mode;
        }
    }
}

// The multiple mode with a pulse two edges wide: the second active edge starts the frame again,
// with an empty invalid slot and a blank.
TEST_F(PcmHostFixture, MultipleModeWidePulseRestartsTheFrame)
{
    Format f;
    f.pulseEdges = 2;
    const std::vector<Frame> frames = knownFrames(2, 2, 16, 5, 2);
    const Generated g = Build(ModeMultiple(frames, f), f);
    Configure(2, 1, 16);
    const std::vector<Record> r = All(g.capture);
    const std::vector<PcmSample> got = Samples(r);
    // Per frame: the restart's empty slot 0, then the two values.
    ASSERT_EQ(got.size(), 6u);
    for (int k : {0, 3}) {
        EXPECT_TRUE(got[size_t(k)].invalid);
        EXPECT_EQ(got[size_t(k)].value, 0u);
        EXPECT_EQ(got[size_t(k)].slot, 0);
        EXPECT_EQ(got[size_t(k) + 1].value, frames[size_t(k / 3)].values[0]);
        EXPECT_EQ(got[size_t(k) + 2].value, frames[size_t(k / 3)].values[1]);
    }
    EXPECT_EQ(got[0].position, g.latch[4]);
    // The restart's blank follows its empty slot at the same edge; the gap adds one more.
    EXPECT_EQ(r[3].first, 0x10000001u);
    EXPECT_EQ(r[3].second, g.latch[4]);
    EXPECT_EQ(Blanks(r), 4);
}

// A clock already high when the range starts: the first change that finds it high is a rising
// edge and latches.
TEST_F(PcmHostFixture, ClockHighAtTheStartCountsAsARisingEdge)
{
    // SCK high from sample 0; CS pulses over the first latch, then 8 data bits of 0xA5.
    std::vector<LevelChange> changes = {{0, 0, true}, {3, 1, true}};
    const uint32_t value = 0xA5;
    int64_t t = 3;
    std::vector<bool> bits = ValueBits(value, 8, false);
    bits.push_back(false);
    for (size_t i = 0; i < bits.size(); ++i) {
        changes.push_back({t + 4, 0, false});
        changes.push_back({t + 4, 1, false});
        changes.push_back({t + 4, 2, bits[i]});
        changes.push_back({t + 6, 0, true});
        t += 4;
    }
    changes.push_back({t + 4, 1, true});
    changes.push_back({t + 4, 0, false});
    changes.push_back({t + 6, 0, true});
    Configure(0, 0, 8, 1u << 29);
    const std::vector<PcmSample> got = Samples(All(Capture::FromLevels(changes, t + 12)));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].value, value);
    EXPECT_FALSE(got[0].invalid);
}

// The frame rate, measured between the first two frame starts in picosecond periods of the
// capture, matched to the standard rates; a rate above the table keeps the one before.
TEST_F(PcmHostFixture, FrameRateMatchesTheStandardTable)
{
    // Frames 1000 samples apart: a pulse, 32 bits and 467 idle edges of 2 samples.
    Format f;
    f.halfPeriod = 1;
    const Generated g = Build(ModeA(knownFrames(3, 2, 16, 9, 467), f, false), f);
    struct Row {
        uint64_t captureRate;
        const char *line;
    };
    const Row rows[] = {
        {48000000, "Sample Rate: 48.00 KHz - 16 bit"},  // exactly 48000
        {46000000, "Sample Rate: 44.00 KHz - 16 bit"},  // 46000: a tie goes to the lower
        {800000000, "Sample Rate: 44.00 KHz - 16 bit"}, // 800000: the previous rate stays
        {7000000, "Sample Rate: 8.00 KHz - 16 bit"},    // below the table: 8000
        {90000000, "Sample Rate: 88.20 KHz - 16 bit"},  // 90000: nearer 88200 than 96000
    };
    Configure(0, 1, 16);
    for (const Row &row : rows) {
        Run(g.capture, row.captureRate);
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        ASSERT_TRUE(t.ok);
        ASSERT_FALSE(t.rows.empty());
        EXPECT_EQ(t.rows[0].cells[8], row.line) << row.captureRate;
    }
}

// Settings the decode refuses, and the fall-back words an unconfigured block receives.
TEST_F(PcmHostFixture, DataBitsOutsideTheWidthAndOtherRefusals)
{
    Format f;
    const Capture capture = Build(ModeA(knownFrames(2, 2, 16, 1), f, true), f).capture;
    for (int bits : {0, 40}) {
        Configure(0, 1, bits);
        host.Cfg().dwSettings[1] = 0x12345678;
        Run(capture, kPcmRate);
        EXPECT_EQ(host.RawCount(), -1) << bits;
        EXPECT_EQ(host.Cfg().dwSettings[0], uint32_t(bits) | 0x1000u) << "a configured block stays";
        EXPECT_EQ(host.Cfg().dwSettings[1], 0x12345678u);
        // Unconfigured: the fall-back words go in first, and their 16 bits decode.
        host.Cfg().wDecoderFlags = 0;
        const std::vector<PcmSample> got = Samples(All(capture));
        EXPECT_EQ(host.Cfg().dwSettings[0], 0x1010u);
        EXPECT_EQ(host.Cfg().dwSettings[1], 0x1324501Du);
        EXPECT_EQ(host.Cfg().dwSettings[2], 0u);
        EXPECT_EQ(got.size(), 4u) << bits;
    }
    // No capture rate, a channel past the host's: refused.
    Configure(0, 1, 16);
    Run(capture, 0);
    EXPECT_EQ(host.RawCount(), -1);
    host.Cfg().iChannelMap[2] = 200;
    Run(capture, kPcmRate);
    EXPECT_EQ(host.RawCount(), -1);
    host.Cfg().iChannelMap[2] = 2;
    // A mode of 3: no edge is taken, the start and end marks alone.
    Configure(3, 1, 16);
    int answer = 0;
    const std::vector<Record> r = All(capture, kPcmRate, &answer);
    EXPECT_EQ(answer, 1);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].first, 0x10000000u);
    EXPECT_EQ(r[1].first, 0x10000000u);
    EXPECT_EQ(r[1].second, capture.End());
}

// DefaultSettings writes 15 data bits, and Analysis then decodes 15-bit samples.
TEST_F(PcmHostFixture, DefaultSettingsDecodeFifteenBitSamples)
{
    ASSERT_TRUE(host.DefaultSettings());
    Format f;
    f.bits = 15;
    const std::vector<Frame> frames = knownFrames(3, 2, 15, 77);
    const std::vector<PcmSample> got = Samples(All(Build(ModeA(frames, f, true), f).capture));
    ASSERT_EQ(got.size(), 6u);
    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ(got[k].value, frames[k / 2].values[k % 2]) << k;
}

} // namespace

namespace {

// The start-pulse history goes on from one decode to the next in modes B and multiple (mode A
// starts it afresh): a pulse still active at the end of one capture makes the next capture's
// opening pulse a continuation, not a start.
TEST_F(PcmHostFixture, ModeBCarriesThePulseHistoryIntoTheNextDecode)
{
    Format f;
    const std::vector<Edge> endsActive = {{false, false}, {false, false}, {false, false}, {true, false}};
    std::vector<Edge> opensWithPulse = ModeB(knownFrames(2, 2, 16, 21), f);
    opensWithPulse.erase(opensWithPulse.begin(), opensWithPulse.begin() + 3);
    const Capture first = Build(endsActive, f).capture;
    const Capture second = Build(opensWithPulse, f).capture;
    const Capture idle = Build(std::vector<Edge>(4), f).capture;

    Configure(1, 1, 16);
    All(idle);
    EXPECT_EQ(Samples(All(second)).size(), 4u) << "after a capture that ends idle";
    All(first);
    EXPECT_EQ(Samples(All(second)).size(), 2u) << "the first frame's pulse continues the last one";
    Configure(0, 1, 16);
    All(first);
    Configure(1, 1, 16);
    EXPECT_EQ(Samples(All(second)).size(), 2u) << "a mode A decode leaves the history as it found it";
}

// A stop request ends the walk: the records so far, without the end mark.
TEST_F(PcmHostFixture, AStopKeepsTheRecordsSoFarWithoutTheEndMark)
{
    Format f;
    f.halfPeriod = 1;
    const Capture capture = Build(ModeA(knownFrames(4000, 2, 16, 5), f, true), f).capture;
    Configure(0, 1, 16);
    host.StopAfterSamples(1);
    Run(capture, kPcmRate);
    const int n = host.RawCount();
    ASSERT_GE(n, 0);
    EXPECT_LT(n, 1 + 4 * 4000);
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.pCodes[0], 0x10000000u);
    // The start mark alone (n = 0), or the records before the stop without the end mark.
    if (n > 0) {
        EXPECT_NE(cfg.pCodes[n], 0x10000000u) << "no end mark after a stop";
    }
}

} // namespace
