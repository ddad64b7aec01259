// The oscilloscope's command tree in the real server: its shape, and how command texts are split
// and matched against it.
#include "apps/scopeapp/remote/RemoteCommandTree.h"

#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAPrivate.h"

#include <gtest/gtest.h>

using scopeapp::RemoteCommandTree;
using scopeapp::RemoteCommandTreeRows;

// Walks the flat table once, checking each row against its successor and counting rows by level.
// The counts at the end pin the size of the tree, so adding or removing a command means changing
// them too.
TEST(CommandTreeShape, RowsByLevelBranchesAndCommands)
{
    int levels[3] = {}, branches = 0;
    for (int i = 0; i < RemoteCommandTreeRows; ++i) {
        const RemoteCommandRow &row = RemoteCommandTree[i];
        ASSERT_GE(row.level, 0);
        ASSERT_LE(row.level, 2);
        ++levels[row.level];
        branches += row.commandType == RemoteBranchType;
        EXPECT_EQ(row.flags, 0u) << row.longName;
        EXPECT_EQ(row.attributes & ~RemoteRowPattern, 0u) << row.longName;
        // A branch has children; a level never jumps by more than one.
        if (i + 1 < RemoteCommandTreeRows) {
            EXPECT_LE(RemoteCommandTree[i + 1].level, row.level + 1) << row.longName;
            // Holds in both directions: a branch must be followed by a deeper row, and a plain
            // command must not be. The last row has no successor and is left out of this check.
            EXPECT_EQ(RemoteCommandTree[i + 1].level == row.level + 1, row.commandType == RemoteBranchType)
                << row.longName;
        }
    }
    EXPECT_EQ(levels[0], 29);
    EXPECT_EQ(levels[1], 125);
    EXPECT_EQ(levels[2], 70);
    EXPECT_EQ(branches, 28);
    // The levels add up to 29 + 125 + 70 = 224 rows, and without the 28 branches 196 commands
    // remain.
    EXPECT_EQ(RemoteCommandTreeRows - branches, 196);
}

namespace {

// One command text with what the handler must receive. The name becomes part of the test's name,
// so it must be unique and made of letters and digits.
struct MatchCase
{
    const char *name;
    const char *text;
    // 0 stands for a text that matches no command, 1 for one that stops at a branch.
    uint32_t id;
    QStringList parameters;
    // The words that matched a numbered row, in upper case; a query's last word keeps its question
    // mark. Not compared when id is 0.
    QStringList patterns;
};

const MatchCase kCases[] = {
    {"LowerCaseShortWords", "ch1:coup ac", 2503, {"ac"}, {"CH1"}},
    {"LongWords", "CH1:COUPLING AC", 2503, {"AC"}, {"CH1"}},
    {"MixedWords", "Ch12:Coupling? ", 2504, {}, {"CH12"}},
    {"MeasurementItem", "MEASUREMENT:MEAS12:TYPE?", 7002, {}, {"MEAS12"}},
    {"QuickMeasurement", "MEASUREMENT:FREQ?", 7004, {}, {}},
    {"CursorBarSet", "CURSOR:HBARS:POSITION2 1.5V", 3006, {"1.5V"}, {"POSITION2"}},
    {"CursorBarQuery", "CURSOR:HBARS:POSITION1?", 3007, {}, {"POSITION1?"}},
    {"TimeBarQuery", "curs:vba:position3?", 3012, {}, {"POSITION3?"}},
    {"CursorBarWithoutNumber", "CURSOR:HBARS:POSITION", 0, {}, {}},
    {"CursorUnits", "CURSOR:HBARS:UNITS VOLT", 3008, {"VOLT"}, {}},
    {"QueryBeforeSet", "CURSOR:HBARS:MOD?", 3004, {}, {}},
    {"Preamble", "WFMPRE:CONVMETHOD?", 8001, {}, {}},
    {"PreambleBranch", "WFMPRE", 1, {}, {}},
    {"HorizontalScale", "HORIZONTAL:SCALE?", 6004, {}, {}},
    {"FftHorizontalScale", "FFT:HORIZONTAL:SCALE?", 5510, {}, {}},
    {"QuotedPath", "EXPORT CSV \"/tmp/my file.csv\" 2", 1010, {"CSV", "/tmp/my file.csv", "2"}, {}},
    {"RunsOfBlanks", "EXPORT   CSV   x", 1010, {"CSV", "x"}, {}},
    {"TriggerBranch", "TRIGGER:A", 1, {}, {}},
    {"NoSecondTrigger", "TRIGGER:B:MODE", 0, {}, {}},
    {"EmptyText", "", 0, {}, {}},
    {"EmptyWord", "CH1::ON", 0, {}, {"CH1"}},
    {"UnanchoredChannel", "XCH2:ON?", 2512, {}, {"XCH2"}},
    {"DataSource", "DATA:SOURCE:CH2", 3502, {}, {"CH2"}},
    {"ReportBranch", "EV:DETAILREPORT", 1, {}, {}},
    {"ShortHorizontal", "hor:sca 1us", 6003, {"1us"}, {}},
    {"ShortWaveform", "WAV?", 1012, {}, {}},
    {"RecallIsImport", "RECALL x.wfm", 1011, {"x.wfm"}, {}},
    {"VoltsQuery", "CH1:VOLTS?", 2522, {}, {"CH1"}},
    {"VoltsSet", "CH1:VOLTS 2kV", 2521, {"2kV"}, {"CH1"}},
    {"Identity", "*IDN?", 1001, {}, {}},
    {"UnknownWord", "*FOO", 0, {}, {}},
    {"TooDeep", "*IDN?:X", 0, {}, {}},
    {"QuotedMethod", "TRIGGER:A:METHOD \"USB PD 3.1\"", 7511, {"USB PD 3.1"}, {}},
};

class CommandTreeMatch : public ::testing::TestWithParam<MatchCase>
{
};

} // namespace

TEST_P(CommandTreeMatch, ReachesItsHandlerWithItsWords)
{
    // writeCommand is given no server, yet this object's signal must fire, so it has to exist with
    // its table set before the text is written.
    JxVISA visa;
    visa.setCommandTable(RemoteCommandTree, RemoteCommandTreeRows);
    int calls = 0;
    // Starts at a value no case expects, because 0 is itself a valid outcome.
    uint id = 0xFFFF;
    QStringList parameters, patterns;
    QObject::connect(&visa, &JxVISA::receivedCommand, [&](uint, uint fnp, uint flag, QStringList p, QStringList r) {
        ++calls;
        id = fnp;
        EXPECT_EQ(flag, 0u);
        parameters = p;
        patterns = r;
    });
    uint32_t job = 0;
    ASSERT_EQ(JxVISAPrivate::writeCommand(&job, GetParam().text), 0);
    // The signal has to arrive before writeCommand returns, as the lambda stores into locals of
    // this test. An unknown text must be signalled once as well, with id 0.
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(id, GetParam().id);
    EXPECT_EQ(parameters, GetParam().parameters);
    if (GetParam().id != 0) {
        EXPECT_EQ(patterns, GetParam().patterns);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, CommandTreeMatch, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });
