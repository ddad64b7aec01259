/*
 * Replays short series of timed wheel deltas through WheelAccumulator and checks, event by event,
 * the step handed out and the sum still held. Each row of the case table becomes a test of its
 * own, and one parameterised body plays its events in order.
 */
#include "apps/scopeapp/shell/keys/WheelAccumulator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct WheelEvent
{
    // Only the gap to the previous event matters: 100 ms still sums, 101 ms or a negative gap
    // starts afresh.
    qint64 atMs;
    int delta;
    int step;      // what the accumulator gives
    int remainder; // what it holds afterwards
};

struct WheelCase
{
    const char *name;
    std::vector<WheelEvent> events;
};

class WheelAccumulatorTest : public ::testing::TestWithParam<WheelCase>
{
};

TEST_P(WheelAccumulatorTest, GivesTheStepsOfEachEvent)
{
    // One accumulator serves the whole series, so every expectation depends on the events before
    // it.
    WheelAccumulator wheel;
    int index = 0;
    for (const WheelEvent &event : GetParam().events) {
        EXPECT_EQ(wheel.step(event.delta, event.atMs), event.step) << "event " << index;
        EXPECT_EQ(wheel.remainder(), event.remainder) << "event " << index;
        ++index;
    }
}

// Reaching 120 need not release a step at once: 60 and 60 hold 120 with step 0, then 10 gives 120
// and leaves 0, so the excess is dropped.
const WheelCase kCases[] = {
    {"TouchPadDeltasMakeOneNotch",
     {{1000, 30, 0, 30}, {1010, 30, 0, 60}, {1020, 30, 0, 90}, {1030, 30, 120, 0}, {1040, 30, 0, 30}}},
    {"NegativeTouchPadDeltas", {{1000, -50, 0, -50}, {1050, -50, 0, -100}, {1100, -50, -120, 0}}},
    {"NotchAfterQuietIsAStepAtOnce", {{1000, -120, -120, 0}, {1500, 240, 240, 0}}},
    {"NotchAfterTouchPadQuietDropsTheSum", {{1000, 30, 0, 30}, {1020, 30, 0, 60}, {1200, -120, -120, 0}}},
    // Within the quiet time a notch is summed like any delta.
    {"NotchWithinQuietTimeIsSummed", {{1000, 30, 0, 30}, {1050, 120, 0, 150}, {1060, 120, 120, 0}}},
    {"QuietTimeStartsTheSumAfresh", {{1000, 60, 0, 60}, {1101, 60, 0, 60}, {1201, 60, 0, 120}}},
    {"ExactlyTheQuietTimeStillSums", {{1000, 60, 0, 60}, {1100, 60, 0, 120}, {1200, 10, 120, 0}}},
    {"ZeroDeltaIsUsedUp", {{1000, 0, 0, 0}, {1050, 0, 0, 0}}},
    // Another clock (earlier times than the last event's): nothing is summed across it.
    {"AClockGoingBackIsAQuietSpell", {{100000, 30, 0, 30}, {1000, -120, -120, 0}, {1010, 30, 0, 30}}},
};

// The case name becomes part of the test name, so it must be unique, without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Wheel, WheelAccumulatorTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WheelCase> &info) { return info.param.name; });

} // namespace
