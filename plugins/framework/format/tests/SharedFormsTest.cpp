// The shared 64-bit value forms, decimal trimming and sample times, by their worked examples.
#include "plugins/framework/format/DecimalText.h"
#include "plugins/framework/format/FormatValue64.h"
#include "plugins/framework/samples/SamplesToNanoseconds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Both calls take the value as two 32-bit halves, so it is split here; report picks the table with
// the escaped quote and the quoted comma.
std::string shared(bool report, uint64_t v, uint32_t radix, int bits, uint32_t flags = 0)
{
    char text[96];
    (report ? FormatValueDefault64 : FormatValueLabel64)(flags, uint32_t(v), uint32_t(v >> 32), radix, bits, text,
                                                         sizeof text);
    return text;
}

} // namespace

TEST(SharedValueForms, WorkedExamples)
{
    // The label and the report text differ only for the comma and the double quote. In the row
    // with 0xC000000000000001 and flag 8, bits 62 and 63 are dropped before decoding, which leaves
    // 1.
    struct Case {
        uint64_t value;
        uint32_t radix;
        int bits;
        uint32_t flags;
        const char *label, *report;
    } const cases[] = {
        {0x1F, 0, 12, 0, "01F", "01F"},
        {uint64_t(1) << 63, 0, 64, 0, "8000000000000000", "8000000000000000"},
        {8, 2, 9, 0, "010", "010"},
        {5, 3, 4, 0, "0101", "0101"},
        {0x2C, 4, 8, 0, "','", "\"','\""},
        {'"', 4, 8, 0, "'\"'", "'\\\"'"},
        {0xA5, 4, 8, 0, "<A5h>", "<A5h>"},
        // decimal and ASCII show the value before the bit count masks it
        {0x1FF, 1, 8, 0, "511", "511"},
        {0x141, 4, 8, 0, "'A'", "'A'"},
        // flag bit 0 wins over bit 3; bit 3 decodes only the low 62 bits
        {0xC000000000000001ull, 0, 64, 0x8, "0000000000000001", "0000000000000001"},
        {0x8000000000000001ull, 0, 64, 0x9, "C000000000000001", "C000000000000001"},
        {0x3, 0, 4, 0x8, "2", "2"},
        {1, 9, 8, 0, "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(shared(false, c.value, c.radix, c.bits, c.flags), c.label) << std::hex << c.value;
        EXPECT_EQ(shared(true, c.value, c.radix, c.bits, c.flags), c.report) << std::hex << c.value;
    }
}

TEST(SharedValueForms, GrayToBinary62)
{
    EXPECT_EQ(GrayToBinary62(0x3), 0x2u);
    // A binary bit is the xor of all Gray bits at or above it, so a single 1 in bit 61 sets all 62
    // bits.
    EXPECT_EQ(GrayToBinary62(uint64_t(1) << 61), (uint64_t(1) << 62) - 1);
    EXPECT_EQ(GrayToBinary62(~uint64_t(0)) >> 62, 0u); // bits 62 and 63 are dropped
    // Encoding and then decoding must give the value back, which holds only for values that fit in
    // 62 bits.
    for (uint64_t v : {uint64_t(0), uint64_t(1), uint64_t(0x123456789ABCDEFull), (uint64_t(1) << 62) - 1})
        EXPECT_EQ(GrayToBinary62(v ^ (v >> 1)), v);
}

TEST(SharedValueForms, FormatBinary64)
{
    // 0x12 is 10010, so three digits leave 010: that leading zero comes from the cut, not from
    // padding.
    struct Case {
        uint64_t value;
        int maxDigits;
        const char *text;
    } const cases[] = {{0, 8, "0"}, {5, 8, "101"}, {0xFF, 4, "1111"}, {0x12, 3, "010"},
                       {~uint64_t(0), 64, "1111111111111111111111111111111111111111111111111111111111111111"}};
    for (const Case &c : cases) {
        char text[72];
        // Filled with x so that a missing terminator would show as extra characters.
        std::memset(text, 'x', sizeof text);
        FormatBinary64(text, c.maxDigits, c.value);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(TrimDecimal, KeepsDigitsThenDropsZerosAndPoint)
{
    // The text is first cut to the given number of decimals, then loses its trailing zeros. The
    // expected return is the last character kept, or 0 when the point was dropped or the text is
    // empty.
    struct Case {
        const char *in;
        int digits;
        const char *out;
        char last;
    } const cases[] = {
        {"12.500", 3, "12.5", '5'}, {"3.000", 3, "3", 0},       {"12.34567", 2, "12.34", '4'},
        {"12.5", 0, "12", 0},       {"1.230", 5, "1.23", '3'}, {"120", 2, "120", '0'},
        {"0.000", 3, "0", 0},       {"", 3, "", 0},
    };
    for (const Case &c : cases) {
        char text[32];
        // TrimDecimal shortens the text in place, so it needs a writable copy of the literal.
        std::strcpy(text, c.in);
        EXPECT_EQ(TrimDecimal(text, c.digits), c.last) << c.in;
        EXPECT_STREQ(text, c.out) << c.in;
    }
}

TEST(SamplesToNanoseconds, ExactAboveOneGigasampleAndPastFourSeconds)
{
    // Fractions of a nanosecond are dropped: 3 samples at 2 GHz last 1.5 ns and count as 1. A rate
    // of 0 must give 0 instead of dividing by it.
    _PLUGINCFG cfg{};
    struct Case {
        uint64_t rate;
        int64_t count;
        int64_t ns;
        const char *text;
    } const cases[] = {
        {2000000000, 3, 1, "1 ns"},               // 1.5 ns: a divide first in integers gave 0
        {5000000000ull, 10, 2, "2 ns"},
        {3000000, 1, 333, "333 ns"},              // 1e9 / 3e6 is not whole
        {100000000, 500000000, 5000000000, "5 S"}, // 5 s: past the 32-bit range
        {1000000, 12500, 12500000, "12.5 ms"},
        {250000000, -4, -16, "-16 ns"},
        {0, 100, 0, "0 ns"},
    };
    for (const Case &c : cases) {
        cfg.u64SampleRate = c.rate;
        // The starting text proves that something is written in each case, even for a rate of 0.
        char text[32] = "unchanged";
        EXPECT_EQ(SamplesToNanoseconds(&cfg, c.count, text, sizeof text, true), c.ns) << c.rate << " " << c.count;
        EXPECT_STREQ(text, c.text) << c.rate << " " << c.count;
    }
    cfg.u64SampleRate = 1;
    // At one sample per second the true time is a billion times too large for the result, so the
    // largest value is expected. A null text with size 0 is accepted.
    EXPECT_EQ(SamplesToNanoseconds(&cfg, INT64_MAX, nullptr, 0, false), INT64_MAX);
    char text[32];
    cfg.u64SampleRate = 1000000;
    // Without trimming the three decimals stay: 12500 samples at 1 MHz are 12.500 ms, where the
    // trimmed row above shows 12.5 ms.
    SamplesToNanoseconds(&cfg, 12500, text, sizeof text, false);
    EXPECT_STREQ(text, "12.500 ms");
}
