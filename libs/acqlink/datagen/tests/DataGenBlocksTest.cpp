// The generator blocks byte for byte: parameter block fields, dividers, threshold codes and the
// row-1 table, the pattern block's length field and padding, run and stop.
#include "libs/acqlink/datagen/DataGenBlocks.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace acqlink;

namespace {

std::vector<uint8_t> headerOnly(uint8_t command, size_t size)
{
    std::vector<uint8_t> b(size, 0);
    const uint8_t head[5] = {0x96, 0x94, 0x62, 0x17, command};
    std::memcpy(b.data() + 16, head, 5);
    return b;
}

} // namespace

TEST(DataGenBlocks, ClockDivider)
{
    struct Case
    {
        uint64_t rate;
        int row;
        uint64_t divider;
    };
    const Case cases[] = {
        {100000000, 1, 0},                 // q = 2, minus 2
        {100000000, 0, 0x400000000000ull}, // 0x800000000000 / 2
        {1000000, 1, 198},
        {1000000, 2, 0x800000000000ull / 200},
        {0, 0, 0},
        {200000001, 0, 0},
        {0, 1, 0},
        {200000000, 1, 0},                 // q = 1: never below 0
        {1, 0, 0x800000000000ull / 200000000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dgClockDivider(c.rate, c.row), c.divider) << c.rate << " row " << c.row;
}

TEST(DataGenBlocks, ThresholdCodes)
{
    EXPECT_EQ(dgThresholdCode(3300, 0), 75);
    EXPECT_EQ(dgThresholdCode(-20, 0), 20);
    EXPECT_EQ(dgThresholdCode(1500, 2), 255);
    EXPECT_EQ(dgThresholdCode(1505, 0), 255);   // truncates toward zero
    EXPECT_EQ(dgThresholdCode(1400, 0), 9);     // 255 - (-10) = 265, kept in one byte
    // Row 1 table: the first level at or below the asked one.
    EXPECT_EQ(dgThresholdCode(5000, 1), 0);
    EXPECT_EQ(dgThresholdCode(4000, 1), 0);
    EXPECT_EQ(dgThresholdCode(3999, 1), 20);
    EXPECT_EQ(dgThresholdCode(3300, 1), 136);
    EXPECT_EQ(dgThresholdCode(2100, 1), 231);
    EXPECT_EQ(dgThresholdCode(2099, 1), 215);
    EXPECT_EQ(dgThresholdCode(1500, 1), 253);
    EXPECT_EQ(dgThresholdCode(1499, 1), 128);
}

TEST(DataGenBlocks, ParameterBlockLayout)
{
    const uint32_t cal[4] = {0x11111111, 0x22222222, 0x33333333, 0x44444444};
    const uint64_t divider = 0x123456789ABCull;
    std::vector<uint8_t> expected = headerOnly(1, 1024);
    std::memcpy(expected.data() + 24, cal, 16);
    const uint8_t div[6] = {0xBC, 0x9A, 0x78, 0x56, 0x34, 0x12};
    std::memcpy(expected.data() + 40, div, 6);
    expected[47] = 1;
    expected[52] = 75;
    expected[53] = 75;
    const uint8_t mask[4] = {0xFF, 0xFF, 0xFF, 0x3F};
    std::memcpy(expected.data() + 60, mask, 4);
    EXPECT_EQ(dgParamBlock(cal, divider, true, 75), expected);

    // Unreadable record: no calibration words; flag clear.
    std::vector<uint8_t> bare = expected;
    std::memset(bare.data() + 24, 0, 16);
    bare[47] = 0;
    EXPECT_EQ(dgParamBlock(nullptr, divider, false, 75), bare);
}

TEST(DataGenBlocks, PatternBlockKeepsEveryByteAndCapsTheLength)
{
    std::vector<uint8_t> pattern(10000);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<uint8_t>(i * 31 + 7);
    std::vector<uint8_t> expected = headerOnly(2, 10240);
    expected[21] = 0x00;   // 8192 little-endian
    expected[22] = 0x20;
    std::memcpy(expected.data() + 24, pattern.data(), pattern.size());
    EXPECT_EQ(dgPatternBlock(pattern.data(), 10000), expected);

    std::vector<uint8_t> small = headerOnly(2, 1024);
    small[21] = 100;
    std::memset(small.data() + 24, 0xAB, 100);
    const std::vector<uint8_t> hundred(100, 0xAB);
    EXPECT_EQ(dgPatternBlock(hundred.data(), 100), small);
    const std::vector<uint8_t> longer(1001, 1);
    EXPECT_EQ(dgPatternBlock(longer.data(), 1000).size(), 1024u);   // 24 + 1000 fills one block
    EXPECT_EQ(dgPatternBlock(longer.data(), 1001).size(), 2048u);   // one byte more spills over
}

TEST(DataGenBlocks, RunAndStop)
{
    EXPECT_EQ(dgCommandBlock(3), headerOnly(3, 1024));
    EXPECT_EQ(dgCommandBlock(5), headerOnly(5, 1024));
}

TEST(DataGenBlocks, SourcesByExactText)
{
    EXPECT_EQ(dgSourceRow("DGSource#1"), 0);
    EXPECT_EQ(dgSourceRow("DGSource#2"), 1);
    EXPECT_EQ(dgSourceRow("DGSource#3"), 2);
    EXPECT_EQ(dgSourceRow("DGSource#3x"), -1);
    EXPECT_STREQ(dgSource(1).firmware, "RQT-2-DataGen.bin");
    EXPECT_EQ(dgSource(2).family, 3);
}
