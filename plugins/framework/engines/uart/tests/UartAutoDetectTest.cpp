// The format detection: the bit rate from the pulse widths and the frame format from trial
// decodes; a line without a usable format leaves the user's format in place.
#include "plugins/framework/engines/uart/tests/UartEngineFixture.h"

#include <string>

namespace {

std::vector<uint32_t> text(const std::string &s)
{
    return std::vector<uint32_t>(s.begin(), s.end());
}

} // namespace

TEST_F(UartEngineTest, Detects115200EightN1OnTheFirstCandidate)
{
    UartLineFormat f;
    f.sampleRate = 10000000;
    f.bitRate = 115200;
    UartLineGenerator gen(f, 0);
    gen.AddBytes(text("Hello, UART world! 0123456789"), 3);
    Use(gen.Build(), f.sampleRate);
    const UartFrameParams p = decoder.SearchFormat(&cfg, 0);
    EXPECT_EQ(p.dataBits, 8);
    EXPECT_EQ(p.parity, 0);
    EXPECT_EQ(p.idleLevel, 1);
    EXPECT_EQ(p.stopBits, 1);
    EXPECT_EQ(p.score, 0);
    SampleCursor cursor;
    cursor.Init(&cfg, 0, capture.End());
    cursor.ClearChannels();
    cursor.AddChannel(0);
    const double length = cursor.EstimateBitPeriod(0, int64_t(f.sampleRate));
    EXPECT_DOUBLE_EQ(p.bitRate, double(f.sampleRate) / length);
    EXPECT_NEAR(p.bitRate, 115200, 115200 * 0.02);
    // The candidate's walk moved the progress by 250 x its number / 30 at most.
    EXPECT_LE(cfg.iProgress, 250 / 30 + 1);
}

TEST_F(UartEngineTest, DetectsParityAndAnIdleLowLine)
{
    UartLineFormat f;
    f.sampleRate = 4000000;
    f.bitRate = 57600;
    f.parity = 2; // 8E1: eleven bits, so that no format without parity frames it
    f.idleHigh = false;
    UartLineGenerator gen(f, 0);
    gen.AddBytes(text("Parity check: EVEN, eight bits; U*U*U"), 2);
    Use(gen.Build(), f.sampleRate);
    UartFrameParams p = Params(9600);
    ASSERT_TRUE(decoder.AutoDetect(&cfg, &p, true));
    EXPECT_EQ(p.dataBits, 8);
    EXPECT_EQ(p.parity, 2);
    EXPECT_EQ(p.idleLevel, 0);
    EXPECT_EQ(p.score, 0);
    EXPECT_EQ(DataValues(Decode(p)), text("Parity check: EVEN, eight bits; U*U*U"));
}

TEST_F(UartEngineTest, SecondSlotIsSearchedWhenTheFirstHasNoFrames)
{
    UartLineFormat f;
    UartLineGenerator gen(f, 1);
    gen.AddBytes(text("only on the second line, U"), 2);
    Use(gen.Build(), f.sampleRate);
    UartFrameParams p = Params(300, 5);
    ASSERT_TRUE(decoder.AutoDetect(&cfg, &p, true));
    EXPECT_EQ(p.dataBits, 8);
    EXPECT_NEAR(p.bitRate, 9600, 200);
}

TEST_F(UartEngineTest, FailedDetectionKeepsTheUsersFormat)
{
    // Two edges on each line: no candidate can decode a frame.
    Use(Capture::FromLevels({{100, 0, true}, {5000, 0, false}, {200, 1, true}, {300, 1, false}}, 20000), 1000000);
    EXPECT_EQ(decoder.SearchFormat(&cfg, 0).score, kUartNoFormat);
    EXPECT_EQ(decoder.SearchFormat(&cfg, 0).dataBits, 0);
    UartFrameParams p = Params(19200, 7, 1, 2, 1);
    EXPECT_FALSE(decoder.AutoDetect(&cfg, &p, true));
    EXPECT_EQ(p.bitRate, 19200);
    EXPECT_EQ(p.dataBits, 7);
    EXPECT_EQ(p.parity, 1);
    EXPECT_EQ(p.stopBits, 2);
    EXPECT_GT(p.score, 100);
}

TEST_F(UartEngineTest, LineWithoutEdgesHasNoBitRate)
{
    Use(Capture::FromLevels({}, 20000), 1000000);
    const UartFrameParams p = decoder.SearchFormat(&cfg, 0);
    EXPECT_EQ(p.bitRate, 0);
    EXPECT_EQ(p.score, kUartNoFormat);
}

TEST_F(UartEngineTest, DisabledDetectionChangesNothing)
{
    UartFrameParams p = Params(1200, 6, 3, 1.5, 0);
    EXPECT_FALSE(decoder.AutoDetect(&cfg, &p, false));
    EXPECT_EQ(p.bitRate, 1200);
    EXPECT_EQ(p.score, 0);
}
