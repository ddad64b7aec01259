// The words the other EV tests label their detail tables and pass/fail cells with.
#include "libs/scopeapi/ev/EvWordTables.h"
#include "libs/scopeapi/ev/VirtualEV.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the table through at() into strings, so the tests compare text and not addresses. A table
// with count 0 gives an empty vector, and at() must be non-null for every index below count, since
// a std::string cannot be built from null.
std::vector<std::string> Words(const EvWordTable &t)
{
    std::vector<std::string> out;
    for (int i = 0; i < t.count; ++i)
        out.emplace_back(t.at(i));
    return out;
}

TEST(EvWordTables, DetailColumnsOfEachTest)
{
    const struct { int type; int count; const char *third; } cases[] = {
        {VirtualEV::kMipiI3C, 13, "Status"}, {VirtualEV::kUart, 10, "Data"}, {VirtualEV::kSpi, 10, "D0-D7"},
        {VirtualEV::kMipiRffe, 10, "CMD"},   {VirtualEV::kI2S, 10, "Data"},  {VirtualEV::kPdm, 9, "Limit Min"},
    };
    for (const auto &c : cases) {
        const std::vector<std::string> w = Words(EvDetailColumns(c.type));
        // A hard stop, because the lines below index the vector and would run past a shorter one.
        ASSERT_EQ(int(w.size()), c.count) << c.type;
        EXPECT_EQ(w[0], "Waveform No.");
        EXPECT_EQ(w[1], "TimeStamp");
        EXPECT_EQ(w[2], c.third);
        EXPECT_EQ(w.back(), "Result");
        // With 13 columns this is index 11, the one just before "Result".
        EXPECT_EQ(w[size_t(c.count) - 2], "Count");
    }
    EXPECT_EQ(Words(EvDetailColumns(VirtualEV::kMipiI3C))[5], "D0-D7");
    for (int type : {int(VirtualEV::kI2C), int(VirtualEV::kMipiSpmi), int(VirtualEV::kSmBus), int(VirtualEV::kJedecI3C), 10})
        EXPECT_EQ(EvDetailColumns(type).count, 0) << type;
}

TEST(EvWordTables, EveryOtherTestShowsPassForOneAndFailForZero)
{
    // Starts at 1; kI2C is checked at the end of the test and has no words.
    for (int type = 1; type < VirtualEV::kStandardCount; ++type) {
        // The words are indexed by the result itself, 0 or 1, so their order matters.
        const EvWordTable t = EvResultWords(type);
        ASSERT_EQ(t.count, 2) << type;
        EXPECT_STREQ(t.at(0), "Fail");
        EXPECT_STREQ(t.at(1), "Pass");
        // One past the last word answers null instead of reading beyond the table.
        EXPECT_EQ(t.at(2), nullptr);
    }
    // Each test has a table of its own.
    EXPECT_NE(EvResultWords(VirtualEV::kUart).words, EvResultWords(VirtualEV::kSpi).words);
    EXPECT_EQ(EvResultWords(VirtualEV::kI2C).count, 0);
}

TEST(EvWordTables, I3cStateNamesByNumber)
{
    const std::vector<std::string> w = Words(EvI3CStateNames());
    ASSERT_EQ(w.size(), 22u);
    EXPECT_EQ(w[0], "UNKNOWN");
    EXPECT_EQ(w[2], "EVP_I3C_I2C_START");
    EXPECT_EQ(w[7], "BOARDCAST ADDRESS_1");
    EXPECT_EQ(w[17], "T");
    EXPECT_EQ(w[21], "ACK");
    // The lower bound is checked as well: a negative state number gives null.
    EXPECT_EQ(EvI3CStateNames().at(-1), nullptr);
}

} // namespace
