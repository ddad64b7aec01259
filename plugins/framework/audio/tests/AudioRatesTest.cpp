// Snapping a measured rate to the common audio rates (the nearer entry, a tie to the lower one,
// rates outside the table as they are) and the height of a value inside a lane box.
#include "plugins/framework/audio/AudioRates.h"

#include <gtest/gtest.h>

TEST(SnapToCommonRate, NearerEntryTieToLowerOutsideUnchanged)
{
    struct Case {
        int64_t measured, snapped;
    } cases[] = {{47990, 48000}, {46000, 44100}, {46050, 44100}, {46051, 48000}, {400000, 400000},
                 {7999, 7999},   {8000, 8000},   {384000, 384000}, {0, 0},       {11025, 11025}};
    for (const Case &c : cases)
        EXPECT_EQ(SnapToCommonRate(c.measured, kCommonAudioRates, 13), c.snapped) << c.measured;
    EXPECT_EQ(SnapToCommonRate(46050, kCommonAudioRates, 13, RateTie::kUpper), 48000);
}

#include "plugins/framework/audio/AudioLanes.h"

TEST(LaneSampleToY, LargestValueAtTheTopMostNegativeAtTheBottomByWidth)
{
    struct Case {
        int bits;
        uint32_t largest, zero, negative;
    } cases[] = {{16, 0x7FFF, 0, 0x8000},          {12, 0x7FFF, 0, 0x8000}, {20, 0x7FFFF, 0, 0x80000},
                 {24, 0x7FFFFF, 0, 0x800000},      {32, 0x7FFFFFFF, 0, 0x80000000}};
    for (const Case &c : cases) {
        EXPECT_EQ(LaneSampleToY(c.largest, c.bits, 82), 0) << c.bits;
        EXPECT_NEAR(LaneSampleToY(c.zero, c.bits, 82), 40, 1) << c.bits;
        EXPECT_NEAR(LaneSampleToY(c.negative, c.bits, 82), 80, 1) << c.bits;
    }
    // Bits above the width are not looked at (16-bit: the low half of the code).
    EXPECT_EQ(LaneSampleToY(0x02017FFF, 16, 82), 0);
}
