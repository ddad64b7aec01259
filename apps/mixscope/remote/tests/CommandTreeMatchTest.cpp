// The analyser's command tree: its shape, and command texts walked through it by the server.
#include "apps/mixscope/remote/RemoteCommandTree.h"

#include <gtest/gtest.h>

namespace {

// One command text and what the walk through the tree must give for it; name becomes the last part
// of the test's name, so it must be unique and free of blanks.
struct TreeCase
{
    const char *name;
    const char *text;
    // RemoteBranchType when the path stops at a row that has rows below it, 0 when a word finds no
    // row.
    uint32_t commandType;
    // Flags gathered along the matched words stay even when a later word fails: "*LA:FOO" has type
    // 0 but keeps the 0x8 of "*LA".
    uint32_t flags;
};

class CommandTreeMatchTest : public ::testing::TestWithParam<TreeCase>
{
};

} // namespace

TEST_P(CommandTreeMatchTest, Matches)
{
    const TreeCase &c = GetParam();
    const RemoteCommandMatch m = matchCommandTree(RemoteCommandTree, RemoteCommandTreeRows,
                                                  parseCommandText(QString::fromLatin1(c.text)).components);
    EXPECT_EQ(m.commandType, c.commandType);
    EXPECT_EQ(m.flags, c.flags);
    // Empty for each case because the tree holds no pattern rows, which the shape test below
    // checks.
    EXPECT_TRUE(m.patternMatches.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandTreeMatchTest,
    ::testing::Values(
        TreeCase{"Idn", "*IDN?", 0x1001, 0},
        TreeCase{"IdnLowerCase", "*idn?", 0x1001, 0},
        TreeCase{"FileLoad", "*FILE:LOAD x.MSW", 0x1003, 0x6},
        TreeCase{"FileBranch", "*FILE", RemoteBranchType, 0},
        TreeCase{"LaCaptureStart", "*LA:CAPTURE:START", 0x2001, 0xC},
        TreeCase{"PaCaptureStart", "*PA:CAPTURE:START", 0x3001, 0x1004},
        TreeCase{"TimingReportSave", "*LA:TIMINGREPORT:SAVE", 0x2203, 0x6C},
        TreeCase{"SearchByTime", "*LA:CURSOR:SEARCH:SET:BYTIME", 0x2651, 0xC},
        TreeCase{"SearchStart", "*LA:CURSOR:SEARCH:START", 0x2602, 0xC},
        TreeCase{"DecodeReportSave", "*LA:DECODEREPORT:SAVE", 0x2106, 0x1C},
        TreeCase{"TransitionReportSave", "*LA:TRANSITIONREPORT:SAVE", 0x2124, 0x8C},
        TreeCase{"WordOfAnotherParent", "*LA:SAVE", 0, 0x8},
        TreeCase{"UnknownWordKeepsThePrefixFlags", "*LA:FOO", 0, 0x8},
        TreeCase{"LaCaptureBranch", "*LA:CAPTURE", RemoteBranchType, 0x8},
        TreeCase{"OneComponentTooMany", "*FILE:LOAD:X", 0, 0x6},
        TreeCase{"EmptyText", "", 0, 0},
        TreeCase{"HiddenRowsStillMatch", "*la:i_capture:samplerate? 1", 0x2007, 0x8},
        TreeCase{"LastRow", "*PA:REPORT:DATA?", 0x3104, 0x1004}),
    [](const ::testing::TestParamInfo<TreeCase> &info) { return std::string(info.param.name); });

TEST(CommandTreeShapeTest, PreOrderWithTenHiddenRowsAndNoPatterns)
{
    // Stops the test on another size, since the counts below belong to this one.
    ASSERT_EQ(RemoteCommandTreeRows, 115);
    EXPECT_EQ(RemoteCommandTree[0].level, 0);
    int hidden = 0;
    for (int i = 0; i < RemoteCommandTreeRows; ++i) {
        const RemoteCommandRow &row = RemoteCommandTree[i];
        EXPECT_EQ(row.attributes & RemoteRowPattern, 0u) << row.longName;
        EXPECT_EQ(row.shortName, nullptr) << row.longName;
        EXPECT_EQ(QString::fromLatin1(row.longName), QString::fromLatin1(row.longName).toUpper());
        // Going down, the level may grow by one row at a time, while it may drop by several. A
        // row's parent is thus the nearest earlier row one level higher up.
        if (i > 0) {
            EXPECT_LE(row.level, RemoteCommandTree[i - 1].level + 1) << row.longName;
        }
        // A branch has rows below it; a command has none.
        const bool hasChildren = i + 1 < RemoteCommandTreeRows && RemoteCommandTree[i + 1].level > row.level;
        EXPECT_EQ(row.commandType == RemoteBranchType, hasChildren) << row.longName;
        // Hidden rows must come in unbroken runs that start at an I_CAPTURE row.
        if (row.attributes & RemoteRowHidden) {
            ++hidden;
            EXPECT_TRUE(QByteArray(row.longName) == "I_CAPTURE" || RemoteCommandTree[i - 1].attributes & RemoteRowHidden);
        }
    }
    // The 10 hidden of 115 rows leave the 105 templates that the monitor dialog's test expects.
    EXPECT_EQ(hidden, 10);
}
