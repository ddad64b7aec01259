// The data ports' rate snapping to the standard audio rates and the check an entry passes before
// its samples may be written out.
#include "plugins/dec_soundwire/SwDataPorts.h"

#include <gtest/gtest.h>

using namespace SoundWire;

TEST(SoundWirePorts, RatesSnapToTheNearestStandardRate)
{
    // The midpoint between 44100 and 48000 is 46050: that tie goes down to 44100, and 46051 goes
    // up. 7999, 384001 and 0 must come back unchanged rather than be pulled to a standard rate.
    const uint64_t cases[][2] = {{47000, 48000}, {46000, 44100}, {46050, 44100}, {46051, 48000}, {8000, 8000},
                                 {7999, 7999},   {384001, 384001}, {190000, 192000}, {0, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(SnapToStandardRate(c[0]), c[1]) << c[0];
}

TEST(SoundWirePorts, CheckPortParams)
{
    // This baseline has to pass first, or the rejections below would prove nothing.
    DataPortState e;
    e.values = {1};
    e.positions = {10};
    e.sampleRate = 48000;
    e.wordLength = 16;
    e.channels = {0};
    EXPECT_TRUE(CheckPortParams(e));
    // Each change is made to a fresh copy of the baseline, so a rejection comes from that one
    // field and changes never add up.
    auto fails = [&](auto change) {
        DataPortState x = e;
        change(x);
        return !CheckPortParams(x);
    };
    EXPECT_TRUE(fails([](DataPortState &x) { x.values.clear(); }));
    EXPECT_TRUE(fails([](DataPortState &x) { x.port = 15; }));
    EXPECT_TRUE(fails([](DataPortState &x) { x.device = 12; }));
    EXPECT_TRUE(fails([](DataPortState &x) { x.sampleRate = 0; }));
    EXPECT_TRUE(fails([](DataPortState &x) { x.channels = {8}; }));
    EXPECT_TRUE(fails([](DataPortState &x) { x.offset1 = 256; }));
    EXPECT_TRUE(fails([](DataPortState &x) { x.flowMode = 4; }));
}
