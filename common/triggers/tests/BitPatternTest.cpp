/*
 * Pins down how bit patterns are printed, parsed and resized. Pattern builds its input by copying
 * characters directly, so the printing tests don't depend on the parser, while InUse reads back
 * just the first length characters. The parsing tests separate three outcomes: a value read, an
 * unreadable text that resets the pattern to all 'X', and an empty text that leaves it as it was.
 */
#include "common/triggers/BitPattern.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace jx::triggers;

namespace {

// No bounds check: chars must fit the pattern's storage of 64 characters.
BitPattern Pattern(const char *chars)
{
    BitPattern p;
    p.length = int32_t(std::strlen(chars));
    std::memcpy(p.characters, chars, size_t(p.length));
    return p;
}

// The buffer starts full of '#', so a call that writes nothing comes back as 79 of them instead of
// as stray memory. It also expects toText to report success, even for a base it does not print.
std::string Text(const BitPattern &p, int base)
{
    char out[80];
    std::memset(out, '#', sizeof out);
    out[sizeof out - 1] = '\0';
    EXPECT_TRUE(p.toText(out, base));
    return out;
}

std::string InUse(const BitPattern &p) { return std::string(p.characters, size_t(p.length)); }

} // namespace

TEST(BitPatternText, PrintsInTheAskedBase)
{
    // Hex groups are counted from the right, so a short group can only be the leftmost. A group
    // that is wholly 'X' prints as one X; a group mixing 'X' with digits has no hex digit, and the
    // whole text falls back to binary.
    const struct { const char *pattern; int base; const char *text; } cases[] = {
        {"00010010", 16, "12h"},
        {"00010010", 10, "18"},
        {"00010010", 2, "00010010b"},
        {"XXXX0101", 16, "X5h"},
        {"XX0101", 16, "X5h"},            // groups XX and 0101
        {"X0010010", 16, "X0010010b"},    // a mixed group forces binary
        {"X0010010", 10, "X0010010b"},
        {"1011", 16, "Bh"},
        {"1X", 16, "1Xb"},
        {"1", 10, "1"},
        {"0", 10, "0"},
        {"11111111111111111111111111111111", 10, "-1"},   // signed 32-bit
        {"100000000000000000000000000000001", 10, "1"},   // only the last 32 count
        {"XXXXXXXX", 16, "XXh"},
        {"11111111", 16, "FFh"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Text(Pattern(c.pattern), c.base), c.text) << c.pattern << " base " << c.base;
}

TEST(BitPatternText, OtherBaseWritesNothingUnlessMixed)
{
    // Base 8 is not printed, yet a mixed pattern still comes out, because the fallback to binary
    // applies whatever base was asked for.
    EXPECT_EQ(Text(Pattern("0101"), 8), std::string(79, '#'));
    EXPECT_EQ(Text(Pattern("X101"), 8), "X101b");
}

TEST(BitPatternText, FromTextTable)
{
    // Overflow differs by base. Decimal 300 is 100101100 and keeps its low 8 bits, while 123h in 8
    // bits keeps its first two digits, 12h. Decimal 4294967296 is held at 2147483647, hence a 0
    // and 31 ones in 32 bits and all ones in 8. Blanks and commas separate groups.
    const struct { int length; const char *text; bool ok; const char *pattern; } cases[] = {
        {8, "12h", true, "00010010"},
        {8, "18", true, "00010010"},
        {8, "00010010b", true, "00010010"},
        {8, "1Xh", true, "0001XXXX"},
        {8, "101b", true, "00000101"},
        {8, "300", true, "00101100"},       // low 8 bits
        {8, "123h", true, "00010010"},      // the leading digits win
        {16, "12h 34h", true, "0001001000110100"},
        {16, "12h,34h", true, "0001001000110100"},
        {12, "1a2h", true, "000110100010"},
        {8, "1a2h", true, "00011010"},
        {8, "12G", true, "00001100"},       // decimal 12, the G ignored
        {8, "XX", false, "XXXXXXXX"},
        {8, "2b", false, "XXXXXXXX"},
        {8, "x", false, "XXXXXXXX"},
        {8, "xh", true, "0000XXXX"},
        {32, "4294967296", true, "01111111111111111111111111111111"},
        {8, "4294967296", true, "11111111"},
        {8, "   ", true, "00000000"},
        {8, " ,X5h", true, "XXXX0101"},
        {8, "h", true, "00000000"},
        {8, "12h ", true, "00010010"},      // a trailing blank does not wipe the value
        {40, "FFFFFFFFFFh", true, "1111111111111111111111111111111111111111"},
        {4, "1X0Xb", true, "1X0X"},
    };
    for (const auto &c : cases) {
        BitPattern p;
        p.length = c.length;
        EXPECT_EQ(p.fromText(c.text), c.ok) << c.text;
        EXPECT_EQ(InUse(p), c.pattern) << c.text;
        // The length belongs to the caller: neither a short text nor an unreadable one may change
        // it.
        EXPECT_EQ(p.length, c.length);
    }
}

TEST(BitPatternText, EmptyTextLeavesThePattern)
{
    // Unlike a text of blanks, which reads as zero, an empty or null text is no input at all and
    // must not disturb the pattern.
    BitPattern p = Pattern("10X1");
    EXPECT_FALSE(p.fromText(""));
    EXPECT_FALSE(p.fromText(nullptr));
    EXPECT_EQ(InUse(p), "10X1");
}

TEST(BitPatternText, LongTextsAreReadWhole)
{
    // A 64-bit value typed as sixteen binary groups is longer than 79 characters.
    std::string text;
    // Sixteen groups of six characters make 96 characters.
    for (int i = 0; i < 16; ++i)
        text += i % 2 ? "0101b " : "1010b ";
    BitPattern p;
    p.length = 64;
    ASSERT_TRUE(p.fromText(text.c_str()));
    std::string expected;
    for (int i = 0; i < 16; ++i)
        expected += i % 2 ? "0101" : "1010";
    EXPECT_EQ(InUse(p), expected);
    char out[80];
    p.toText(out, 16);
    // Each pair 1010 0101 prints as A5, giving 16 digits and the suffix.
    EXPECT_STREQ(out, "A5A5A5A5A5A5A5A5h");
}

namespace {

// Widening and narrowing a pattern, keeping one end or the other.
TEST(BitPatternLength, WidenAndNarrowKeepTheChosenEnd)
{
    struct Case
    {
        const char *before;
        int n;
        bool keepLowEnd;
        // Null marks the case that asks for more than the storage holds and is checked separately.
        const char *after;
    };
    // Keeping the low end adds or drops characters on the left: 1X0 becomes XX1X0 at 5 and X0 at
    // 2. A negative length acts as 0, and 80 is held to 64.
    const Case cases[] = {
        {"1X0", 5, true, "XX1X0"}, {"1X0", 5, false, "1X0XX"}, {"1X0", 2, true, "X0"},
        {"1X0", 2, false, "1X"},   {"1X0", 3, true, "1X0"},    {"1X0", 0, true, ""},
        {"", 4, true, "XXXX"},     {"10", 80, false, nullptr}, {"10", -3, true, ""},
    };
    for (const Case &c : cases) {
        BitPattern p;
        p.length = int32_t(std::strlen(c.before));
        std::memcpy(p.characters, c.before, size_t(p.length));
        p.SetLength(c.n, c.keepLowEnd);
        if (!c.after) {
            // Held to the storage: 64 characters, the old two in front.
            EXPECT_EQ(p.length, BitPattern::kMaxLength);
            EXPECT_EQ(std::string(p.characters, 2), "10");
            EXPECT_EQ(std::string(p.characters + 2, 62), std::string(62, 'X'));
            continue;
        }
        EXPECT_EQ(std::string(p.characters, size_t(p.length)), c.after) << c.before << " " << c.n << " " << c.keepLowEnd;
        EXPECT_EQ(p.terminator, '\0');
    }
    // A new pattern is empty and all 'X'.
    const BitPattern fresh;
    EXPECT_EQ(fresh.length, 0);
    EXPECT_EQ(std::string(fresh.characters, 64), std::string(64, 'X'));
}

} // namespace
