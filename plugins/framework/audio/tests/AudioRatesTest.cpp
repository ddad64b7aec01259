// Snapping a measured rate to the common audio rates: the nearer entry, a tie to the lower one,
// rates outside the table as they are.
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
