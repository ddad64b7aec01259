/*
 * Checks how JxAnalogMeas::SearchEdge walks sample codes and reports one rising or falling edge
 * per call. A table of short runs covers jumps, band passages, passages dropped at a re-arm level
 * and runs that stop mid-edge; further tests cover absent samples, empty stretches and repeated
 * searches over a square wave. Position is both input and output: a found edge leaves it on
 * edgeEnd, where the next call resumes, while a search that runs out of samples leaves it at the
 * end.
 */
#include "core/measure/JxAnalogMeas.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Thresholds 100 and 200, re-arm levels 50 (lower) and 250 (upper), in sample codes.
constexpr double kLow = 100, kHigh = 200, kLowerRearm = 50, kUpperRearm = 250;
constexpr int16_t L = 80;   // low, above the lower re-arm level
constexpr int16_t DL = 20;  // low, at or below the lower re-arm level
constexpr int16_t B = 150;  // band
constexpr int16_t H = 220;  // high, below the upper re-arm level
constexpr int16_t VH = 300; // high, at or above the upper re-arm level

struct SearchCase
{
    const char *name;
    int64_t first;               // where the samples below start (earlier positions hold B)
    std::vector<int16_t> samples;
    bool falling;
    bool found;
    // Absolute sample indices, not counted from `first`. A passage starts at its first band
    // sample, so {L, B, B, H} from 10 gives 11 to 13; a jump starts at the last sample before it,
    // so {L, L, H} gives 11 to 12. -1 stands for a mark not found.
    int64_t edgeStart, edgeEnd, position;
    // Rows that stop before these two keep 100 and 200. The empty-band rows set low to 200 and
    // high to 100, so code 150 meets both thresholds.
    double low = kLow, high = kHigh;
};

} // namespace

TEST(SearchEdge, EdgeCasesOfTheSearch)
{
    const SearchCase cases[] = {
        {"jump low-high", 10, {L, L, H}, false, true, 11, 12, 12},
        {"passage through the band", 10, {L, B, B, H}, false, true, 11, 13, 13},
        {"thresholds themselves are low and high", 10, {100, 200}, false, true, 10, 11, 11},
        {"dip above the lower re-arm keeps the passage", 10, {L, B, L, H}, false, true, 11, 13, 13},
        {"dip to the lower re-arm drops the passage", 10, {L, B, DL, B, H}, false, true, 13, 14, 14},
        {"after a dropped passage a jump", 10, {L, B, DL, H}, false, true, 12, 13, 13},
        {"a fall is not reported by a rising search", 10, {H, B, L, B, H}, false, true, 13, 14, 14},
        {"return below the upper re-arm keeps the fall", 20, {H, B, H, L}, true, true, 21, 23, 23},
        {"return to the upper re-arm drops the fall", 20, {H, B, VH, L}, true, true, 22, 23, 23},
        {"falling jump", 0, {H, L}, true, true, 0, 1, 1},
        {"a rise is not reported by a falling search", 0, {L, B, H, B, L}, true, true, 3, 4, 4},
        {"empty band: every edge is a jump", 0, {50, 50, 150, 150, 50}, false, true, 1, 2, 2, 200, 100},
        {"empty band, falling", 0, {150, 150, 50}, true, true, 1, 2, 2, 200, 100},
        {"all inside the band", 0, {B, B, B, B}, false, false, -1, -1, 4},
        {"an edge under way at the first sample is not reported", 0, {B, B, H, H}, false, false, -1, -1, 4},
        {"ends while rising: the band entry is left", 0, {L, B, B}, false, false, 1, -1, 3},
        {"ends while falling", 0, {H, B}, true, false, 1, -1, 2},
        {"ends on the low side", 0, {L, L}, false, false, -1, -1, 2},
    };
    const JxAnalogMeas meas;
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int16_t> samples(size_t(c.first), B);
        samples.insert(samples.end(), c.samples.begin(), c.samples.end());
        const LaMeasChannel channel{samples.data(), int64_t(samples.size())};
        int64_t position = c.first;
        // No row expects 7, so a mark the search leaves unwritten shows up as a mismatch.
        int64_t edgeStart = 7, edgeEnd = 7;
        // The re-arm levels are passed upper first, the reverse of the low, high order before
        // them.
        const bool found = meas.SearchEdge(position, channel.i64SampleCount, channel, c.low, c.high, kUpperRearm,
                                           kLowerRearm, edgeStart, edgeEnd, c.falling);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(edgeStart, c.edgeStart);
        EXPECT_EQ(edgeEnd, c.edgeEnd);
        EXPECT_EQ(position, c.position);
        if (found) {
            // Even a jump spans one sample, so a found edge must not have zero length.
            EXPECT_GT(edgeEnd, edgeStart);
        }
    }
}

TEST(SearchEdge, NoSamplesOrAnEmptyStretchFindNothing)
{
    const JxAnalogMeas meas;
    int64_t position = 3, edgeStart = 7, edgeEnd = 8;
    // With a null sample pointer the marks and position must stay untouched, although the count
    // claims 100 samples.
    const LaMeasChannel none{nullptr, 100};
    EXPECT_FALSE(meas.SearchEdge(position, 50, none, kLow, kHigh, kUpperRearm, kLowerRearm, edgeStart, edgeEnd, false));
    EXPECT_EQ(position, 3);
    EXPECT_EQ(edgeStart, 7);
    EXPECT_EQ(edgeEnd, 8);

    const std::vector<int16_t> samples(10, L);
    const LaMeasChannel channel{samples.data(), 10};
    // Start equal to end is an empty stretch: the marks are reset to -1, but position stays.
    position = 5;
    EXPECT_FALSE(meas.SearchEdge(position, 5, channel, kLow, kHigh, kUpperRearm, kLowerRearm, edgeStart, edgeEnd, false));
    EXPECT_EQ(position, 5);
    EXPECT_EQ(edgeStart, -1);
    EXPECT_EQ(edgeEnd, -1);
    position = 6;
    EXPECT_FALSE(meas.SearchEdge(position, 5, channel, kLow, kHigh, kUpperRearm, kLowerRearm, edgeStart, edgeEnd, true));
    EXPECT_EQ(position, 6);
}

TEST(SearchEdge, SearchesInARowReportEveryEdgeOfTheirDirectionOnce)
{
    // A square wave with one band sample on each edge: L L L B H H H H B L, ten periods.
    const std::vector<int16_t> period = {L, L, L, B, H, H, H, H, B, L};
    std::vector<int16_t> samples;
    for (int k = 0; k < 10; ++k)
        samples.insert(samples.end(), period.begin(), period.end());
    const LaMeasChannel channel{samples.data(), int64_t(samples.size())};
    const JxAnalogMeas meas;
    for (const bool falling : {false, true}) {
        SCOPED_TRACE(falling ? "falling" : "rising");
        std::vector<std::pair<int64_t, int64_t>> edges, expected;
        // In each period the rise has its band sample at 3 and its first high at 4; the fall has 8
        // and 9.
        for (int k = 0; k < 10; ++k)
            expected.emplace_back(k * 10 + (falling ? 8 : 3), k * 10 + (falling ? 9 : 4));
        int64_t position = 0, edgeStart = 0, edgeEnd = 0;
        // Position alone carries the progress from call to call. The last fall ends on 99, so one
        // more call walks the final sample and returns false at 100.
        while (meas.SearchEdge(position, channel.i64SampleCount, channel, kLow, kHigh, kUpperRearm, kLowerRearm,
                               edgeStart, edgeEnd, falling))
            edges.emplace_back(edgeStart, edgeEnd);
        EXPECT_EQ(edges, expected);
        EXPECT_EQ(position, channel.i64SampleCount);
    }
}
