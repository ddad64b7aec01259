/*
 * Checks the pure encoding functions behind the dialog without opening any widget. Tables of
 * inputs and expected bytes cover the sampling phases derived from clock rate, DDR, magnification
 * and delay, and the value and mask bytes packed from typed hex words. The pattern cases also
 * unpack the bytes again, because the text shown on reopening can differ from the text typed.
 * Smaller tests cover the word-size tables and the clean-up of typed text.
 */
#include "apps/scopeapp/triggers/MINILED_Encoding.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace scopeapp::triggers::miniled;

namespace {

using Bytes8 = std::array<uint8_t, kPhaseByteCount>;

// One row of inputs for PhaseBytes with its return value `phases` and the full eight-byte output.
// Take DdrX1DelayMinus5: the two phases lie 25,000 ps apart, which is 6 whole samples, so they
// start as 0 and 6. The delay of -5 samples makes them -5 and 1, and -5 kept in five bits is 32 -
// 5 = 27, or 0x1B.
struct PhaseCase
{
    const char *name;
    int32_t sampleRate;
    int32_t dclkRate;
    bool ddr;
    int32_t magnification;
    int32_t delay;
    int phases;
    Bytes8 bytes;
};

// T = 4,000 ps at 250 MS/s; P = 50,000 ps at 20 MHz.
const PhaseCase kPhaseCases[] = {
    {"x1", 250000000, 20000000, false, 0, 0, 1, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"DdrX1", 250000000, 20000000, true, 0, 0, 2, {0, 6, 0, 0, 0, 0, 0, 0}},
    {"DdrX1DelayMinus5", 250000000, 20000000, true, 0, -5, 2, {0x1B, 0x01, 0, 0, 0, 0, 0, 0}},
    {"x2", 250000000, 20000000, false, 1, 0, 2, {0, 6, 0, 0, 0, 0, 0, 0}},
    {"x4", 250000000, 20000000, false, 2, 0, 4, {0, 3, 6, 9, 0, 0, 0, 0}},
    // 50,000 / 8 = 6,250 ps a step: coarse parts 0, 1, 3, 4, 6, 7, 9, 10.
    {"x8UsesAllEight", 250000000, 20000000, false, 3, 0, 8, {0, 1, 3, 4, 6, 7, 9, 10}},
    {"DdrX4UsesAllEight", 250000000, 20000000, true, 2, 0, 8, {0, 1, 3, 4, 6, 7, 9, 10}},
    {"x2DelayPlus5", 250000000, 20000000, false, 1, 5, 2, {5, 11, 0, 0, 0, 0, 0, 0}},
    // A DDR x8 record (the dialog does not allow it) still stays within the eight bytes.
    {"DdrX8KeepsEight", 250000000, 20000000, true, 3, 0, 8, {0, 1, 3, 4, 6, 7, 9, 10}},
    // No clock: nothing to place the phases on, and nothing is divided by 0.
    {"DclkRateZero", 250000000, 0, true, 2, -5, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"DclkRateNegative", 250000000, -20, false, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"SampleRateZero", 0, 20000000, false, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
    // 1 Hz: a period far beyond 32 bits saturates instead of wrapping.
    {"DclkOneHertz", 250000000, 1, false, 0, 0, 1, {0, 0, 0, 0, 0, 0, 0, 0}},
};

class MiniLedPhaseBytes : public ::testing::TestWithParam<PhaseCase>
{
};

TEST_P(MiniLedPhaseBytes, FollowTheClockAndOptions)
{
    const PhaseCase &c = GetParam();
    Bytes8 out{};
    // Starts from a filler that no row expects, so unused phase bytes pass only if PhaseBytes
    // really writes zeros to them, including when it returns 0 for an unusable rate.
    out.fill(0xEE);
    EXPECT_EQ(PhaseBytes(c.sampleRate, c.dclkRate, c.ddr, c.magnification, c.delay, out.data()), c.phases);
    EXPECT_EQ(out, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, MiniLedPhaseBytes, ::testing::ValuesIn(kPhaseCases),
                         [](const ::testing::TestParamInfo<PhaseCase> &info) { return std::string(info.param.name); });

TEST(MiniLedPhaseCount, PowersOfTwoOfDdrAndMagnification)
{
    // The count is 1, or 2 with DDR, doubled per magnification step and capped at 8. DDR with x8
    // would be 16 and is the one case where the cap applies.
    const int expected[2][4] = {{1, 2, 4, 8}, {2, 4, 8, 8}};
    for (int ddr = 0; ddr < 2; ++ddr)
        for (int mag = 0; mag < 4; ++mag)
            EXPECT_EQ(PhaseCount(ddr != 0, mag), expected[ddr][mag]) << ddr << " " << mag;
}

// Digits are the word's bits divided by 4, rounded up: 9 bits need 3. The entry counts match 128
// divided by the bits, rounded to the nearest: 9 bits give 14.2 and so 14, 10 bits give 12.8 and
// so 13, whose last word does not fit completely.
TEST(MiniLedWords, DigitsAndEntriesPerWordSize)
{
    const int digits[9] = {2, 3, 3, 3, 3, 4, 4, 4, 4};
    const int entries[9] = {16, 14, 13, 12, 11, 10, 9, 9, 8};
    for (int index = 0; index < 9; ++index) {
        EXPECT_EQ(WordBits(index), index + 8);
        EXPECT_EQ(DigitsPerEntry(index), digits[index]) << index;
        EXPECT_EQ(EnabledEntryCount(index), entries[index]) << index;
        EXPECT_EQ(DontCareEntry(index), QString(digits[index], QLatin1Char('X')));
    }
}

struct PatternCase
{
    const char *name;
    int wordSize;
    std::vector<const char *> entries; // the rest "X"
    std::vector<uint8_t> value;        // stored bytes, the rest 0
    std::vector<uint8_t> mask;
    // Counts to the end of the last byte used, not to the last typed bit: two 10-bit words are 20
    // bits but end at 23. It is 0 when nothing is set.
    int32_t lastBit;
    std::vector<const char *> reopened; // entries when read back, the rest all "X"
};

const PatternCase kPatternCases[] = {
    {"AllDontCare", 0, {}, {}, {}, 0, {}},
    {"X5ThenA3", 0, {"X5", "A3"}, {0xA3, 0x05}, {0xFF, 0x0F}, 15, {"X5", "A3"}},
    {"OneByte", 0, {"5a"}, {0x5A}, {0xFF}, 7, {"5A"}},
    // The first entry all "X": the word comes back in the first entry.
    {"FirstEntryDontCare", 0, {"XX", "3C"}, {0x3C}, {0xFF}, 15, {"3C"}},
    // Fewer digits than the word has: the missing ones are "X".
    {"ShortEntryReadsX", 0, {"7"}, {0x70}, {0xF0}, 7, {"7X"}},
    // 10-bit words, first digit 2 bits: "3FF" "001" -> 11111111 11000000 0001xxxx, reversed.
    {"TenBitWords", 2, {"3FF", "001"}, {0x10, 0xC0, 0xFF}, {0xF0, 0xFF, 0xFF}, 23, {"3FF", "001"}},
    // A first digit beyond its 2 bits keeps its leading binary digits: 5 = 101 -> 10.
    {"FirstDigitTooWide", 2, {"5FF"}, {0xC0, 0xBF}, {0xC0, 0xFF}, 15, {"2FF"}},
};

class MiniLedPattern : public ::testing::TestWithParam<PatternCase>
{
};

// Pads to the full entry count with the don't-care text of the right width, so the same helper
// builds both the input list and the list expected after unpacking.
QStringList Entries(const std::vector<const char *> &given, int wordSize)
{
    QStringList entries;
    for (int e = 0; e < kWordEntryCount; ++e)
        entries.append(e < int(given.size()) ? QString::fromLatin1(given[size_t(e)]) : DontCareEntry(wordSize));
    return entries;
}

TEST_P(MiniLedPattern, PacksReversedAndReadsBack)
{
    const PatternCase &c = GetParam();
    const ConditionPattern pattern = PackConditionPattern(Entries(c.entries, c.wordSize), c.wordSize);
    std::vector<uint8_t> value(c.value);
    std::vector<uint8_t> mask(c.mask);
    // The table lists only the leading stored bytes; resize appends zeros, so the comparison also
    // demands that the remaining bytes are 0.
    value.resize(kPatternBytes);
    mask.resize(kPatternBytes);
    EXPECT_EQ(std::vector<uint8_t>(pattern.value, pattern.value + kPatternBytes), value);
    EXPECT_EQ(std::vector<uint8_t>(pattern.mask, pattern.mask + kPatternBytes), mask);
    EXPECT_EQ(pattern.lastBitIndex, c.lastBit);
    // Unpacking gets only value and mask, not the last bit index. That is why leading don't-care
    // words cannot be restored and `reopened` is a column of its own.
    EXPECT_EQ(UnpackConditionPattern(pattern.value, pattern.mask, c.wordSize), Entries(c.reopened, c.wordSize));
}

INSTANTIATE_TEST_SUITE_P(Table, MiniLedPattern, ::testing::ValuesIn(kPatternCases),
                         [](const ::testing::TestParamInfo<PatternCase> &info) { return std::string(info.param.name); });

// Twelve words take bits 0 to 119, which leaves 8 of the 10 bits for the thirteenth. Its last
// digit F keeps only its upper two bits, 11xx, and reads back as 1100, which is C.
TEST(MiniLedPatternBits, TenBitWordsDropTheThirteenthEntrysLastTwoBits)
{
    // 13 entries of "3FF": 130 one bits, of which 128 are kept.
    QStringList entries;
    for (int e = 0; e < kWordEntryCount; ++e)
        entries.append(e < 13 ? QStringLiteral("3FF") : QStringLiteral("XXX"));
    const ConditionPattern pattern = PackConditionPattern(entries, 2);
    for (int i = 0; i < kPatternBytes; ++i) {
        EXPECT_EQ(pattern.mask[i], 0xFF) << i;
        EXPECT_EQ(pattern.value[i], 0xFF) << i;
    }
    EXPECT_EQ(pattern.lastBitIndex, 127);
    const QStringList back = UnpackConditionPattern(pattern.value, pattern.mask, 2);
    EXPECT_EQ(back.at(11), QStringLiteral("3FF"));
    EXPECT_EQ(back.at(12), QStringLiteral("3FC")); // its two last bits are gone
    EXPECT_EQ(back.at(13), QStringLiteral("XXX"));
}

// The text is upper-cased, characters other than hex digits and X are dropped, and the rest is cut
// to the digits of one word: 4 for size index 8, 2 for index 0. Nothing usable gives an empty
// string, not a don't-care text.
TEST(MiniLedEntryText, KeyReleaseKeepsHexDigitsAndXCutToTheWord)
{
    const struct
    {
        const char *typed;
        int wordSize;
        const char *kept;
    } cases[] = {
        {"5g!", 0, "5"}, {"a3f", 0, "A3"}, {"x-1", 0, "X1"}, {"12345", 8, "1234"}, {"zz", 4, ""}, {"1 2 3", 2, "123"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FilterWordEntry(QString::fromLatin1(c.typed), c.wordSize), QString::fromLatin1(c.kept)) << c.typed;
}

// Characters that are not digits are skipped, so "-7" gives 7, not a negative shift, and empty
// text gives 0. The last case has a number too large for 32 bits, which must end at the 4096 limit
// and not wrap around.
TEST(MiniLedShiftText, DigitsReadAsDecimalUpTo4096)
{
    EXPECT_EQ(DataShiftFromText(QStringLiteral("5000")), 4096);
    EXPECT_EQ(DataShiftFromText(QStringLiteral("4096")), 4096);
    EXPECT_EQ(DataShiftFromText(QStringLiteral("12b")), 12);
    EXPECT_EQ(DataShiftFromText(QStringLiteral("-7")), 7);
    EXPECT_EQ(DataShiftFromText(QString()), 0);
    EXPECT_EQ(DataShiftFromText(QStringLiteral("99999999999999")), 4096);
}

} // namespace
