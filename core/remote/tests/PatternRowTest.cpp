// Matching on a tree with a pattern row and a short name; the programs' own trees carry neither.
#include "RemoteTestTree.h"

#include <gtest/gtest.h>

namespace {

// A command text and the full match result expected, including the flags left by a path that fails
// partway.
struct MatchCase
{
    const char *name;
    const char *text;
    uint32_t commandType;
    uint32_t flags;
    QStringList patternMatches;
};

class PatternRowTest : public ::testing::TestWithParam<MatchCase>
{
};

} // namespace

TEST_P(PatternRowTest, Matches)
{
    const MatchCase &c = GetParam();
    // Parsing first upper-cases the path, which is why lower-case text can meet a case-sensitive
    // pattern and is reported as XCH1Y.
    const RemoteCommandMatch m =
        matchCommandTree(kTestTree, kTestTreeRows, parseCommandText(QString::fromLatin1(c.text)).components);
    EXPECT_EQ(m.commandType, c.commandType);
    EXPECT_EQ(m.flags, c.flags);
    EXPECT_EQ(m.patternMatches, c.patternMatches);
}

// Flags build up along the path: 0x1 after *SYS, 0x3 after the pattern row, 0x7 at SCALE. CHX
// matches no row, so that case keeps 0x1 with command type 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatternRowTest,
    ::testing::Values(
        MatchCase{"PatternComponent", "*SYS:CH12:SCALE", 0x10, 0x7, {"CH12"}},
        MatchCase{"PatternFoundAnywhere", "*sys:xch1y:scale", 0x10, 0x7, {"XCH1Y"}},
        MatchCase{"PatternBranch", "*SYS:CH3", RemoteBranchType, 0x3, {"CH3"}},
        MatchCase{"PatternMisses", "*SYS:CHX:SCALE", 0, 0x1, {}},
        MatchCase{"ShortName", "*SYS:m", 0x20, 0x9, {}},
        MatchCase{"LongName", "*SYS:Mode", 0x20, 0x9, {}},
        MatchCase{"OtherRootAfterAMiss", "*FILE:LOAD", 0x1003, 0x6, {}}),
    [](const ::testing::TestParamInfo<MatchCase> &info) { return std::string(info.param.name); });

TEST(PatternRowTest, NoTreeMatchesNothing)
{
    // A null tree skips the loop, and an empty path returns before it.
    EXPECT_EQ(matchCommandTree(nullptr, 0, {"*IDN?"}).commandType, 0u);
    EXPECT_EQ(matchCommandTree(kTestTree, kTestTreeRows, {}).commandType, 0u);
}
