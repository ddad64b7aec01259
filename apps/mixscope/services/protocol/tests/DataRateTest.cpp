#include "core/data/CaptureLists.h"
#include "apps/mixscope/services/protocol/MeasureDataRate.h"
#include "apps/mixscope/services/protocol/tests/TraceWords.h"
#include "sim/analyser/SimDetectorCapture.h"

#include <gtest/gtest.h>

#include <cstring>


namespace {

// Lists of one 16-channel capture with the given change times of channel c (ps), the other
// channels changing at `noise` times.
void fill(CaptureLists &lists, int channel, const std::vector<uint64_t> &changes)
{
    lists.Clear();
    uint16_t value = 0;
    lists.AppendEntry(0, reinterpret_cast<const uint8_t *>(&value));
    for (uint64_t t : changes) {
        value ^= uint16_t(1u << channel);
        lists.AppendEntry(t, reinterpret_cast<const uint8_t *>(&value));
    }
}

// Edges every halfPeriod ps, alternately early and late by `jitter` (within the bins' 20 %).
std::vector<uint64_t> square(uint64_t halfPeriod, int edges, uint64_t jitter = 0)
{
    std::vector<uint64_t> out;
    uint64_t t = 0;
    for (int e = 0; e < edges; ++e) {
        t += e % 2 ? halfPeriod - jitter : halfPeriod + jitter;
        out.push_back(t);
    }
    return out;
}

} // namespace

struct EdgeCase
{
    const char *name;
    std::vector<uint64_t> changes;
    int rate;
};

class EdgeRates : public ::testing::TestWithParam<EdgeCase>
{
};

TEST_P(EdgeRates, DominantInterval)
{
    CaptureLists lists;
    fill(lists, 3, GetParam().changes);
    EXPECT_EQ(EstimateEdgeRate(lists, 3), GetParam().rate);
}

std::vector<uint64_t> withGlitches()
{
    // A 1 MHz clock (500 ns between edges) with a few short glitches: the clock wins, although
    // the glitch interval is shorter, because glitches are fewer than a twentieth of the changes.
    std::vector<uint64_t> out = square(500000, 200);
    for (int g = 0; g < 4; ++g) {
        const uint64_t at = out[size_t(40 * g + 10)] + 100000;
        out.insert(std::upper_bound(out.begin(), out.end(), at), {at, at + 5000});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EdgeRates,
    ::testing::Values(EdgeCase{"Clock1MHz", square(500000, 200), 2000000},
                      EdgeCase{"Clock100kHzWithJitter", square(5000000, 300, 200000), 200000},
                      EdgeCase{"RoundedToHundred", square(3333333, 100), 300000},
                      EdgeCase{"HalfRoundsUp", square(8000000, 100), 125000},
                      EdgeCase{"GlitchesAreOutvoted", withGlitches(), 2000000},
                      EdgeCase{"NoChange", {}, -1}, EdgeCase{"OneChange", {1000}, 1000000000}),
    [](const ::testing::TestParamInfo<EdgeCase> &info) { return std::string(info.param.name); });

TEST(EdgeRate, OtherChannelsDoNotCount)
{
    CaptureLists lists;
    fill(lists, 5, square(500000, 100));
    EXPECT_EQ(EstimateEdgeRate(lists, 3), -1);
    EXPECT_EQ(EstimateEdgeRate(lists, 5), 2000000);
}

struct BlockCase
{
    const char *name;
    int channels;     // DetectChannelCount
    int channel;      // the clock's channel
    uint32_t half;    // samples between edges at 200 MHz
    int edges;
    int rate;
};

class MeasuredBlocks : public ::testing::TestWithParam<BlockCase>
{
};

TEST_P(MeasuredBlocks, BlockOfTraceWords)
{
    const BlockCase &c = GetParam();
    TraceWords words;
    words.wide = c.channels > 24;
    words.clock(c.channel, c.half, c.edges);
    CaptureLists lists;
    EXPECT_EQ(MeasureDataRate(&c.channels, lists, words.bytes.data(), int64_t(words.bytes.size()), c.channel,
                              200000000),
              c.rate);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MeasuredBlocks,
    ::testing::Values(BlockCase{"Narrow1MHzOnChannel3", 16, 3, 100, 50, 2000000},
                      BlockCase{"Wide1MHzOnChannel3", 32, 3, 100, 50, 2000000},
                      BlockCase{"WideHighChannel", 32, 30, 20, 50, 10000000},
                      BlockCase{"SlowClockThroughGaps", 32, 3, 100000, 20, 2000},
                      BlockCase{"TenStampsAreTooFew", 32, 3, 100, 9, -1},
                      BlockCase{"ElevenStampsAreEnough", 32, 3, 100, 10, 2000000}),
    [](const ::testing::TestParamInfo<BlockCase> &info) { return std::string(info.param.name); });

TEST(MeasureDataRate, EmptyBlockGivesMinusOne)
{
    CaptureLists lists;
    const int channels = 32;
    const uint8_t byte = 0;
    EXPECT_EQ(MeasureDataRate(&channels, lists, nullptr, 0, 3, 200000000), -1);
    EXPECT_EQ(MeasureDataRate(&channels, lists, &byte, 0, 3, 200000000), -1);
    EXPECT_EQ(MeasureDataRate(&channels, lists, &byte, 1, 3, 200000000), -1) << "less than one word";
}

// The simulated analyser's clock, as it streams it in the detection's capture mode, measured by
// the program's decode: the two are written apart from the word layout.
struct SimClockCase
{
    const char *name;
    int instrumentChannels;
    int channel;
    uint32_t half; // sample periods at 200 MHz between edges
    int rate;
};

class SimulatedClocks : public ::testing::TestWithParam<SimClockCase>
{
};

TEST_P(SimulatedClocks, MeasuredRate)
{
    const SimClockCase &c = GetParam();
    sim::SimClockSignal clock;
    clock.channel = c.channel;
    clock.halfPeriod = c.half;
    clock.channels = c.instrumentChannels;
    std::vector<uint8_t> bytes(1024);
    for (size_t i = 0; i < bytes.size() / 4; ++i) {
        const uint32_t w = sim::clockTraceWord(clock, i);
        std::memcpy(bytes.data() + 4 * i, &w, 4);
    }
    CaptureLists lists;
    EXPECT_EQ(MeasureDataRate(&c.instrumentChannels, lists, bytes.data(), int64_t(bytes.size()), c.channel, 200000000),
              c.rate);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SimulatedClocks,
    ::testing::Values(SimClockCase{"Narrow100kHz", 16, 3, 1000, 200000},
                      SimClockCase{"NarrowOneWordPerEdge", 16, 3, 20, 10000000},
                      SimClockCase{"Wide100kHz", 32, 3, 1000, 200000},
                      SimClockCase{"WideHighChannel", 32, 31, 100, 2000000},
                      SimClockCase{"WideOneWordPerEdge", 32, 3, 31, 6451600}),
    [](const ::testing::TestParamInfo<SimClockCase> &info) { return std::string(info.param.name); });
