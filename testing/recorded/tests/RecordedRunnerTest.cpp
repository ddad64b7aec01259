// The runner's own rules: the expected file as written and read back, the failure a reviewer
// reads when records differ, and the comparison of cross-check events.
#include "testing/recorded/RecordedRunner.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// Records are (code, position) pairs with a parallel list of labels. The set covers the format's
// edges: several records at one position, a code with the top bit set, a negative position, a
// position wider than eight hex digits, and a label with a tab, a backslash and a newline.
LabelledRecords someRecords()
{
    LabelledRecords r;
    r.records = {{0x1, 0}, {0x35, 0}, {0x00, 0}, {0x80000002u, 0x1a2b}, {0xFFFFFFFFu, -3}, {0x7, 0x123456789ab}};
    r.labels = {"MOSI 35 MISO 00", "", "", "STOP", "a\tb\\c\nd", ""};
    return r;
}

// Sets JX_RECORDED_WRITE for one scope.
struct WriteRequest {
    // The variable belongs to the whole process, so the destructor has to clear it, or later
    // checks would rewrite their expected files instead of comparing.
    WriteRequest() { ::setenv("JX_RECORDED_WRITE", "1", 1); }
    ~WriteRequest() { ::unsetenv("JX_RECORDED_WRITE"); }
};

class RecordedRunnerTest : public ::testing::Test
{
protected:
    // Clears a write request inherited from the environment, since the tests rely on checks only
    // reading unless a WriteRequest is alive.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ::unsetenv("JX_RECORDED_WRITE");
        folder = dir.filePath("recorded").toStdString();
        table.plugin = "dec_none";
        // The table keeps only a pointer, so the string lives in the fixture and must not change
        // after this.
        table.expectedFolder = folder.c_str();
        row.capture = "proto/device/capture_one.sr";
    }

    QString path() const { return RecordedExpectedPath(table, row); }

    QTemporaryDir dir;
    std::string folder;
    RecordedTable table{};
    RecordedRow row;
};

} // namespace

TEST_F(RecordedRunnerTest, RegenerationWritesWhatIsThenReadBack)
{
    const LabelledRecords records = someRecords();
    EXPECT_FALSE(CheckExpectedRecords(table, row, records)); // nothing written yet
    {
        WriteRequest write;
        ASSERT_TRUE(RecordedWriteRequested());
        ASSERT_TRUE(CheckExpectedRecords(table, row, records));
    }
    // The name is the capture's last path part with .sr replaced by .txt. Nothing in the fixture
    // creates the "recorded" folder, so writing has to.
    EXPECT_EQ(path(), dir.filePath("recorded/capture_one.txt"));
    const ExpectedRecords back = ReadExpectedRecords(path());
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_EQ(back.records.records, records.records);
    // Labels stay on their line; the group's first record carries it.
    EXPECT_EQ(back.records.labels[0], "MOSI 35 MISO 00");
    // The reader leaves escapes as written: tab, backslash and newline come back as \x09, \x5c and
    // \x0a, which keeps each record on one line.
    EXPECT_EQ(back.records.labels[4], "a\\x09b\\x5cc\\x0ad");
    // Without the switch the file is only read.
    EXPECT_TRUE(CheckExpectedRecords(table, row, records));

    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    EXPECT_EQ(lines[0], "# dec_none on proto/device/capture_one.sr");
    // Position comes first, then the code, both in hex padded to eight digits.
    EXPECT_TRUE(lines.contains("00001a2b 80000002 STOP"));
    // A negative position is a sign followed by the padded magnitude, here -3.
    EXPECT_TRUE(lines.contains("-00000003 ffffffff a\\x09b\\x5cc\\x0ad"));
    // Eight digits is a minimum, so a longer position is written in full; an empty label adds no
    // trailing blank.
    EXPECT_TRUE(lines.contains("123456789ab 00000007"));
}

TEST_F(RecordedRunnerTest, MismatchListsTheFirstDifferingRecords)
{
    LabelledRecords records = someRecords();
    {
        WriteRequest write;
        ASSERT_TRUE(CheckExpectedRecords(table, row, records));
    }
    // Record 3 moves from 0x1a2b to 0x1a2c, and the record added below gets index 6, which the six
    // expected ones lack. The two changes exercise both kinds of entry in the message.
    records.records[3].second += 1;
    records.labels[3] = "STOP late";
    records.records.push_back({0x9, 0x7777});
    records.labels.push_back("extra");
    const ::testing::AssertionResult r = CheckExpectedRecords(table, row, records);
    ASSERT_FALSE(r);
    const std::string m = r.message();
    EXPECT_NE(m.find("7 records decoded, 6 expected in " + path().toStdString()), std::string::npos) << m;
    EXPECT_NE(m.find("  #3 expected 00001a2b 80000002 STOP\n"
                     "     decoded  00001a2c 80000002 STOP late\n"),
              std::string::npos)
        << m;
    EXPECT_NE(m.find("  #6 expected (none)\n"
                     "     decoded  00007777 00000009 extra"),
              std::string::npos)
        << m;
    EXPECT_EQ(m.find("#0 "), std::string::npos) << "equal records are not listed: " << m;
    EXPECT_NE(m.find("JX_RECORDED_WRITE=1"), std::string::npos);
}

TEST_F(RecordedRunnerTest, ManyDifferencesListOnlyTheFirst)
{
    LabelledRecords ours, theirs;
    // Codes differ by one at equal positions, so all 40 pairs mismatch.
    for (uint32_t i = 0; i < 40; ++i) {
        ours.records.push_back({i, i});
        theirs.records.push_back({i + 1, i});
    }
    theirs.labels.assign(40, QString());
    ExpectedRecords expected;
    expected.ok = true;
    expected.records = theirs;
    const std::string m = SameRecords(expected, ours, "x.txt").message();
    // Eight entries are listed, #0 to #7, and the remaining 32 are left out.
    EXPECT_NE(m.find("#7 expected"), std::string::npos) << m;
    EXPECT_EQ(m.find("#8 expected"), std::string::npos) << m;
}

TEST_F(RecordedRunnerTest, UnreadableFilesSayWhy)
{
    // GoogleTest builds a new fixture for each test, so this temporary folder is still empty.
    const ExpectedRecords missing = ReadExpectedRecords(path());
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains("JX_RECORDED_WRITE=1")) << missing.error.toStdString();

    QString error;
    ASSERT_TRUE(WriteExpectedRecords(path(), "# header\n00000001 00000002 fine\n\n00000003 zz bad\n", &error))
        << error.toStdString();
    const ExpectedRecords bad = ReadExpectedRecords(path());
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.error.contains(path() + ":4:")) << bad.error.toStdString();
    // Nine hex digits give 2^32, one more than the largest 32-bit code.
    ASSERT_TRUE(WriteExpectedRecords(path(), "00000001 100000000\n", &error));
    EXPECT_FALSE(ReadExpectedRecords(path()).ok) << "a code wider than 32 bits";
}

TEST_F(RecordedRunnerTest, CasesAreNamedAfterTheirExpectedFile)
{
    RecordedRow other;
    // GoogleTest allows only letters, digits and underscores in these names, so '-' and the inner
    // '.' must become '_'; only the last suffix is dropped.
    other.capture = "proto/device/capture-two.v2.sr";
    RecordedRow named;
    named.capture = row.capture;
    // This row shares its capture with the first one. Its own expected file keeps the two case
    // names apart, as GoogleTest demands unique names within a suite.
    named.expected = "capture_one_filtered.txt";
    table.rows = {row, other, named};
    std::vector<std::string> names;
    for (const RecordedCase &c : RecordedCases(table))
        names.push_back(RecordedCaseName(::testing::TestParamInfo<RecordedCase>(c, c.row)));
    EXPECT_EQ(names, (std::vector<std::string>{"capture_one", "capture_two_v2", "capture_one_filtered"}));
}

TEST(RecordedCrossCheck, EventsCompareTextsAndPositionsWithinTheTolerance)
{
    CrossComparison c;
    c.what = "characters";
    c.ours = {{"41", 100}, {"42", 200}};
    c.theirs = {{"41", 102}, {"42", 198}};
    // Both pairs lie exactly 2 samples apart, one in each direction, so the limit is inclusive.
    c.tolerance = 2;
    EXPECT_TRUE(SameEvents(c));
    // Now 200 against 197 is 3 samples, one over the tolerance.
    c.theirs[1].position = 197;
    const ::testing::AssertionResult late = SameEvents(c);
    ASSERT_FALSE(late);
    EXPECT_NE(std::string(late.message()).find("#1 ours 42 @200, sigrok-cli 42 @197"), std::string::npos)
        << late.message();
    c.tolerance = -1;
    EXPECT_TRUE(SameEvents(c)) << "positions not compared";
    // Two events against one must fail even with positions ignored.
    c.theirs.pop_back();
    EXPECT_FALSE(SameEvents(c));
    c.theirs.clear();
    c.ours.clear();
    const ::testing::AssertionResult none = SameEvents(c);
    ASSERT_FALSE(none) << "two empty lists compare nothing";
    EXPECT_NE(std::string(none.message()).find("sigrok-cli gave no characters"), std::string::npos);
}

TEST(RecordedCrossCheck, SigrokOptionsAreFoundInAnyStage)
{
    const std::string d = "microwire:cs=CS:sk=SK,eeprom93xx:addresssize=8:wordsize=16";
    EXPECT_EQ(SigrokOption(d, "sk"), "SK");
    EXPECT_EQ(SigrokOption(d, "wordsize"), "16");
    // "s" begins "sk" but names are compared whole, so it isn't found.
    EXPECT_EQ(SigrokOption(d, "s"), "");
    EXPECT_EQ(SigrokOption(d, "miso", "none"), "none");
}
