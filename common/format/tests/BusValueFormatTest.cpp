// Bus value texts in every radix, as a table of bytes, bit count and the expected text.
#include "common/format/BusValueFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct BusCase
{
    std::vector<uint8_t> bytes;
    int bits;
    int radix;
    const char *text;
};

class BusValueTexts : public ::testing::TestWithParam<BusCase>
{
};

TEST_P(BusValueTexts, MatchTheRadixRules)
{
    const BusCase &c = GetParam();
    EXPECT_EQ(dso::FormatBusValue(c.bytes.data(), int(c.bytes.size()), c.bits, c.radix).toStdString(), c.text);
}

const uint8_t kAll[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

INSTANTIATE_TEST_SUITE_P(
    Radixes, BusValueTexts,
    ::testing::Values(
        // hexadecimal: two digits a byte, an odd count starts with the upper byte's low nibble
        BusCase{{0xAB, 0x0C}, 16, 0, "0CAB"}, BusCase{{0xAB, 0xFC}, 12, 0, "CAB"},
        BusCase{{0x05, 0x00}, 4, 0, "5"}, BusCase{{0x12, 0x34}, -1, 0, "3412"},
        BusCase{{0x12, 0x34}, 16, 5, "3412"}, BusCase{{0x12, 0x34}, 16, 99, "3412"},
        BusCase{{0x12, 0x34}, 16, -3, "3412"},
        // binary: one digit a bit, all 64 of a 64-bit value
        BusCase{{0x05, 0x00}, 4, 1, "0101"}, BusCase{{0x01}, -1, 1, "00000001"},
        BusCase{{0x01, 0, 0, 0, 0, 0, 0, 0x80}, 64, 1,
                "1000000000000000000000000000000000000000000000000000000000000001"},
        // octal: masked to the bits, (m + 2) / 3 digits
        BusCase{{0xFF, 0x00}, 8, 2, "377"}, BusCase{{0x07, 0xF0}, 4, 2, "07"},
        BusCase{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 64, 2, "1777777777777777777777"},
        // unsigned decimal over all the bytes
        BusCase{{0x39, 0x30}, 16, 3, "12345"},
        BusCase{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 64, 3, "18446744073709551615"},
        // ASCII: one byte below 128 by the character table, anything else hexadecimal
        BusCase{{0x41, 0x00}, 16, 4, "'A'"}, BusCase{{0x00, 0x00}, 16, 4, "<NUL>"},
        BusCase{{0x20, 0x00}, 16, 4, "<Space>"}, BusCase{{0x80}, 8, 4, "80"},
        BusCase{{0x0A}, 8, 4, "<LF>"}, BusCase{{0x1F}, 8, 4, "<US>"}, BusCase{{0x7F}, 8, 4, "<DEL>"},
        BusCase{{0x7E}, 8, 4, "'~'"}, BusCase{{0x41, 0x01}, 16, 4, "0141"},
        // signed decimal: sign-extended from the top bit of m bits
        BusCase{{0x0F}, 4, 7, "-1"}, BusCase{{0x07}, 4, 7, "7"}, BusCase{{0xFF, 0x7F}, -1, 7, "32767"},
        BusCase{{0x00, 0x80}, -1, 7, "-32768"},
        BusCase{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 64, 7, "-1"},
        BusCase{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 64, 7, "9223372036854775807"}));

TEST(BusValueText, WiderThanEightBytesOrSixtyFourBitsIsHexadecimal)
{
    const uint8_t nine[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(dso::FormatBusValue(nine, 9, -1, 3), QStringLiteral("090807060504030201"));
    EXPECT_EQ(dso::FormatBusValue(kAll, 8, 65, 1), QStringLiteral("0FFFFFFFFFFFFFFFF"));
    EXPECT_TRUE(dso::FormatBusValue(nullptr, 2, 16, 0).isEmpty());
}

} // namespace
