/*
 * Checks RoundSampleRate against a table: rates from 1 to 200 MHz stay as they are, and faster
 * ones give 250, 300 or 333 MHz.
 */
#include "common/triggers/RoundSampleRate.h"

#include <gtest/gtest.h>

using namespace jx::triggers;

TEST(TriggerClock, FollowsTheRateRules)
{
    // Below 10 GHz, multiples of 250 MHz or 300 MHz get that clock. 10 GHz is 40 times 250 MHz and
    // still gives 333 MHz.
    const struct { int64_t rate; int64_t clock; } cases[] = {
        {0, 10000},
        {-1, 10000},                       // no rate: never a clock of 0 or below
        {INT64_MIN, 10000},
        {1, 1},
        {200000000, 200000000},
        {200000001, 333000000},
        {250000000, 250000000},
        {400000000, 333000000},
        {500000000, 250000000},
        {600000000, 300000000},
        {800000000, 333000000},
        {900000000, 300000000},
        {1000000000, 250000000},
        {1500000000, 250000000},           // a multiple of both: 250 MHz wins
        {9999999999, 333000000},
        {10000000000, 333000000},
        {INT64_MAX, 333000000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundSampleRate(c.rate), c.clock) << c.rate;
}
