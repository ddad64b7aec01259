// The export settings record, the HTML report settings file (the default file read by Python,
// the loader's sections and codes) and the time texts it holds.
#include "apps/mixscope/protocol/export/PAHtmlSettings.h"
#include "apps/mixscope/protocol/export/cPASaveCSVDat.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

// Checks the export settings record and the loader that fills it from an HTML report settings
// file. File bytes go through LoadHtmlSettingsBytes, which writes into the record and its
// HtmlOptions and returns 0 or an error code; HtmlSettingsMessage turns such a code into a title
// and a text. The loader updates the record it is given, so a test that loads twice into one
// record also sees what the first load left. The default file is checked twice, byte by byte in
// Python and by loading it. A closing random test damages valid files and checks codes and value
// bounds.
TEST(ExportRecord, NewRecordHasTheDefaults)
{
    const cPASaveCSVDat d;
    EXPECT_EQ(d.iLinesPerFile, 32000);
    EXPECT_EQ(d.dwOptionVisible, 52u);
    EXPECT_EQ(d.dwOptionFlags, 84u);
    EXPECT_EQ(d.iRangeKind, 1);
    EXPECT_EQ(d.iRangeFrom, -1);
    EXPECT_EQ(d.iRangeTo, -1);
    EXPECT_EQ(d.iColumnFrom, -1);
    EXPECT_EQ(d.iColumnTo, -1);
    EXPECT_TRUE(d.fColumnSelectable);
    EXPECT_TRUE(d.fRangeSelectable);
    EXPECT_EQ(d.dwColumnByteLimit, 64u);
    EXPECT_EQ(d.strReportTitle, "Power Sequence Report");
    EXPECT_EQ(d.HtmlOptions.strRefCenter, "TriggerPosition");
    EXPECT_EQ(d.HtmlOptions.u32Width, 900u);
    EXPECT_EQ(d.HtmlOptions.u32Height, 40u);
}

// SetDefault resets the export options in place but must leave what the caller put there. The
// fields get values that differ from the expected defaults first, so a reset that skipped one, or
// went too far, would show.
TEST(ExportRecord, SetDefaultKeepsTheCallersFields)
{
    cPASaveCSVDat d;
    d.fRowRange = d.fCallerFlag = d.fOverlapImage = d.fUserInfo = true;
    d.i64CallerValue = 77;
    d.iHtmlSaveType = 1;
    d.strCallerText = "caller";
    d.iLinesPerFile = 5;
    d.strReportTitle = "Mine";
    d.fSplitFiles = true;
    d.HtmlOptions.fAllWaveform = true;
    // A list entry is added as well as the flag, because the reset has to empty the list itself.
    d.HtmlOptions.testItems.append(TestItemTimeRange());
    d.HtmlOptions.fTestItemsGiven = d.HtmlOptions.fLast = true;
    d.SetDefault();
    EXPECT_TRUE(d.fRowRange && d.fCallerFlag && d.fOverlapImage && d.fUserInfo);
    EXPECT_EQ(d.i64CallerValue, 77);
    EXPECT_EQ(d.iHtmlSaveType, 1);
    EXPECT_EQ(d.strCallerText, "caller");
    EXPECT_EQ(d.iLinesPerFile, 32000);
    EXPECT_EQ(d.strReportTitle, "Power Sequence Report");
    EXPECT_FALSE(d.fSplitFiles);
    EXPECT_FALSE(d.HtmlOptions.fAllWaveform);
    EXPECT_TRUE(d.HtmlOptions.testItems.isEmpty());
    // The flags are joined with "or", so one left set is enough to fail the check.
    EXPECT_FALSE(d.HtmlOptions.fTestItemsGiven || d.HtmlOptions.fLast);
}

// SplitFileName puts "_n" before the last dot of the file name, or at its end when the name has no
// dot. Only the part after the last slash counts: "/a.b/report" with 2 gives "/a.b/report_2", not
// "/a_2.b/report".
TEST(ExportRecord, PartNamesNumberTheStem)
{
    struct Case
    {
        const char *name;
        int n;
        const char *part;
    };
    const Case cases[] = {{"rep.txt", 0, "rep_0.txt"},
                          {"/a.b/rep.csv", 0, "/a.b/rep_0.csv"},
                          {"/data/rep.csv", 3, "/data/rep_3.csv"},
                          {"/data/rep.backup.csv", 12, "/data/rep.backup_12.csv"},
                          {"/data/report", 0, "/data/report_0"}, // no "." at all
                          {"/a.b/report", 2, "/a.b/report_2"}};  // a "." in the folder only
    for (const Case &c : cases) {
        cPASaveCSVDat d;
        d.strFileName = c.name;
        EXPECT_EQ(d.SplitFileName(c.n), c.part) << c.name;
    }
    cPASaveCSVDat d;
    d.strFileName = "/data/report";
    // Names without an extension must still differ per part, or the second part would overwrite
    // the first.
    EXPECT_NE(d.SplitFileName(0), d.SplitFileName(1));
}

// Copying gives the strings and lists their own values, while the cursor flags stay one array that
// both records point to.
TEST(ExportRecord, ACopyIsIndependentButSharesTheCursorFlags)
{
    // The record keeps this address, so the array has to outlive every record and copy that uses
    // it.
    const uint8_t cursors[26] = {0, 1};
    cPASaveCSVDat a;
    a.strFileName = "/r/a.csv";
    a.SetCursorFlags(cursors);
    a.HtmlOptions.labels << "SCL";
    cPASaveCSVDat b = a;
    b.strFileName += "x";
    b.HtmlOptions.labels << "SDA";
    EXPECT_EQ(a.strFileName, "/r/a.csv");
    EXPECT_EQ(a.HtmlOptions.labels, QStringList({"SCL"}));
    // This compares addresses, not contents: the copy must point to the very same array.
    EXPECT_EQ(b.pCursorFlags, cursors);
}

// ParseTimePs finds a unit in any letter case and scales the number to picoseconds. A text without
// a number or without a unit gives 0 and still counts as success, so callers that need a real time
// must reject 0 themselves. Negative and too large values give 0 and failure.
TEST(HtmlSettingsTime, ParsesUnitsToRoundedPicoseconds)
{
    struct Case
    {
        const char *text;
        uint64_t ps;
        bool ok;
    };
    // The limits sit at the edge of 64 bits: 18446744 s is 18446744000000000000 ps and fits, one
    // second more does not. The largest value in ps must come back exactly, which a double cannot
    // hold. The 2.01ns case needs rounding, since cutting off the fraction would give 2009.
    const Case cases[] = {
        {"1.5us", 1500000, true},
        {"10ns", 10000, true},
        {"2s", 2000000000000ull, true},
        {"2.01ns", 2010, true}, // 2.01 * 1000 is 2009.999... in binary
        {"0.3ms", 300000000, true},
        {"7ps", 7, true},
        {"7PS", 7, true},
        {"10US", 10000000, true},
        {"ms10", 10000000000ull, true}, // the unit anywhere
        {"abcns", 0, true},
        {"12", 0, true},
        {"", 0, true},
        {"-1ns", 0, false},
        {"-3ps", 0, false},
        {"18446744073709551616ps", 0, false},
        {"18446744073709551615ps", 18446744073709551615ull, true},
        {"18446745s", 0, false}, // 1.8e19 ps
        {"18446744s", 18446744000000000000ull, true},
    };
    for (const Case &c : cases) {
        // Starting from the opposite of the expected result catches a call that never writes the
        // flag.
        bool ok = !c.ok;
        EXPECT_EQ(ParseTimePs(QString::fromLatin1(c.text), &ok), c.ps) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(HtmlSettingsFile, DefaultFileIsTheThirtyThreeLinesReadByPython)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("DefaultHtmlSettings.csv");
    QFile file(path);
    // The file is opened without text mode, so no line ending is translated and Python sees the
    // exact bytes.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(DefaultHtmlSettingsBytes());
    file.close();
    // The raw literal hands the backslashes to Python unchanged. The script drops the final CR LF
    // before splitting, otherwise an empty 34th line would appear. The user information has bare
    // LF inside, so splitting at CR LF keeps its 119 bytes as one line.
    const char *script = R"(
import sys
data = open(sys.argv[1], 'rb').read()
assert len(data) == 525, len(data)
assert data.endswith(b'\r\n')
lines = data[:-2].split(b'\r\n')
assert len(lines) == 33, len(lines)
stars = b'*' * 33
info = b'"""/' + stars + b'/\n\n\tDevice: Mirel ZUV\n\tModel :\n\tTest Time:\n\n/' + stars + b'/"""'
assert len(info) == 119
expected = [b'[ReportTitle]', b'Power Sequence Report', b';', b'[ImportUserLogo]', b'', b';',
            b'[UserInput]', info, b';', b'[SaveHtmlType]', b'Uncombined', b';', b'[OpenHtmlReport]', b'0', b';',
            b'[AllWaveform.Enable]', b'True', b';', b'[AllWaveform.RefWaveformCenter]', b'TriggerPosition', b';',
            b'[AllWaveform.DrawTimeRange]', b'Begin,End', b';', b'[AllWaveform.DrawSize]', b'900,40', b';',
            b'[AllWaveform.ShowSelectLabel]', b'#Default,false', b';', b'[TestItem.DrawTimeRange]',
            b'#Default,#Default,#Default', b';']
assert lines == expected, [(i + 1, a, b) for i, (a, b) in enumerate(zip(lines, expected)) if a != b]
assert all(b < 128 for b in data)
print('ok')
)";
    // With "-c" the path after the script arrives as sys.argv[1].
    const jxtest::PythonRun py = jxtest::RunPython({QStringLiteral("-c"), QString::fromLatin1(script), path});
    ASSERT_TRUE(py.ok()) << py;
    EXPECT_EQ(py.out.trimmed(), "ok");
}

TEST(HtmlSettingsFile, TheDefaultFileLoadsAsTheDefaultReport)
{
    cPASaveCSVDat d;
    // A title other than the default shows that the value really comes from the file.
    d.strReportTitle = "Old";
    ASSERT_EQ(LoadHtmlSettingsBytes(DefaultHtmlSettingsBytes(), d), 0);
    const HtmlReportOptions &o = d.HtmlOptions;
    EXPECT_EQ(d.strReportTitle, "Power Sequence Report");
    EXPECT_FALSE(d.fUserImage);
    EXPECT_TRUE(d.strUserImage.isEmpty());
    EXPECT_TRUE(d.fUserInfo);
    // The 119 bytes in the file less three quotes at each end leave 113 characters.
    EXPECT_EQ(d.strUserInfo.size(), 113);
    EXPECT_TRUE(d.strUserInfo.startsWith("/*****"));
    EXPECT_TRUE(d.strUserInfo.contains("\tDevice: Mirel ZUV\n"));
    EXPECT_EQ(d.iHtmlSaveType, 0);
    EXPECT_FALSE(d.fOpenReport);
    EXPECT_TRUE(d.fAllWaveform);
    EXPECT_TRUE(o.fAllWaveform);
    EXPECT_EQ(o.strRefCenter, "TriggerPosition");
    // The "Given" flags tell that the file had a value, even one equal to the default.
    EXPECT_TRUE(o.fRefCenterGiven);
    EXPECT_TRUE(o.fRangeGiven);
    // "Begin,End" are keywords, so a range is given but neither end has a time of its own.
    EXPECT_FALSE(o.fBeginGiven);
    EXPECT_FALSE(o.fEndGiven);
    EXPECT_TRUE(o.fSizeGiven && o.fWidthGiven && o.fHeightGiven);
    EXPECT_EQ(o.u32Width, 900u);
    EXPECT_EQ(o.u32Height, 40u);
    EXPECT_EQ(o.labels, QStringList({"#Default"}));
    EXPECT_EQ(o.labelShown, QList<bool>({false}));
    EXPECT_TRUE(o.fDefaultLabel);
    EXPECT_TRUE(o.fLabelsGiven);
    ASSERT_EQ(o.testItems.size(), 1);
    EXPECT_EQ(o.testItems[0].strLabel, "#Default");
    // An item made only of "#Default" entries is kept in the list with neither bound set.
    EXPECT_FALSE(o.testItems[0].fBeginSet);
    EXPECT_FALSE(o.testItems[0].fEndSet);
    EXPECT_TRUE(o.fDefaultTestItem);
    EXPECT_TRUE(o.fTestItemsGiven);
}

namespace {

// Builds a settings file from its lines and ends each one, the last included, with CR LF. The
// lines are C strings, so a NUL byte has to be appended separately.
QByteArray Lines(std::initializer_list<const char *> lines)
{
    QByteArray out;
    for (const char *l : lines)
        out += QByteArray(l) + "\r\n";
    return out;
}

// One settings file and the code its load must return, 0 for success. The name only labels a
// failure.
struct CodeCase
{
    const char *name;
    QByteArray file;
    int code;
};

} // namespace

// Item errors return 8000 plus the item's place counted from 1, so a zero time in the third item
// gives 8003. The item section takes units in lower case only, though ParseTimePs accepts "10US".
// 20000000 s would be 2e19 ps, above the 64-bit limit of about 1.8e19. A list that runs to the end
// of the file without ";" is accepted.
TEST(HtmlSettingsFile, EachBadSectionStopsWithItsCode)
{
    const std::vector<CodeCase> cases = {
        {"SaveTypeWithALeadingSpace", Lines({"[SaveHtmlType]", " Combined", ";"}), 3},
        {"SaveTypeAnyCase", Lines({"[SaveHtmlType]", "cOMBINED", ";"}), 0},
        {"TenMicrosecondsToTheEnd", Lines({"[AllWaveform.DrawTimeRange]", "10us,End", ";"}), 0},
        {"ZeroBegin", Lines({"[AllWaveform.DrawTimeRange]", "0us,End", ";"}), 9002},
        {"NoUnit", Lines({"[AllWaveform.DrawTimeRange]", "10,End", ";"}), 9002},
        {"NegativeBegin", Lines({"[AllWaveform.DrawTimeRange]", "-5ns,End", ";"}), 9002},
        {"BeyondTwoTo64", Lines({"[AllWaveform.DrawTimeRange]", "Begin,20000000s", ";"}), 9002},
        {"TooWide", Lines({"[AllWaveform.DrawSize]", "3000,40", ";"}), 9004},
        {"TooHigh", Lines({"[AllWaveform.DrawSize]", "900,200", ";"}), 9003},
        {"LargestSize", Lines({"[AllWaveform.DrawSize]", "2999,199", ";"}), 0},
        {"ThirdItemAtZero", Lines({"[TestItem.DrawTimeRange]", "A,Begin,10us", "B,5ns,End", "C,0ns,End", ";"}), 8003},
        {"UnitCaseMatters", Lines({"[TestItem.DrawTimeRange]", "D,10US,End", ";"}), 8001},
        {"NegativeItem", Lines({"[TestItem.DrawTimeRange]", "A,Begin,10us", "E,-1ns,End", ";"}), 8002},
        {"ItemsWithoutTerminator", Lines({"[TestItem.DrawTimeRange]", "A,Begin,10us"}), 0},
        {"LabelsWithoutTerminator", Lines({"[AllWaveform.ShowSelectLabel]", "SCL,true"}), 0},
    };
    for (const CodeCase &c : cases) {
        // A new record per case keeps labels and items of one file out of the next.
        cPASaveCSVDat d;
        EXPECT_EQ(LoadHtmlSettingsBytes(c.file, d), c.code) << c.name;
    }
}

// Section names match without regard to blanks or letter case, and sections may come in any order.
// A line outside a section and an unknown section are passed over without an error.
TEST(HtmlSettingsFile, SectionsSetTheirFields)
{
    cPASaveCSVDat d;
    const QByteArray file = Lines({"stray line", "[ all waveform . draw size ]", "1200, 150", ";",
                                   "[AllWaveform.DrawTimeRange]", "10us,End", ";", "[ReportTitle]",
                                   "My title, dropped", ";", "[ImportUserLogo]", "/p/logo.png", ";",
                                   "[OpenHtmlReport]", "1", ";", "[AllWaveform.Unknown]", "[SaveHtmlType]",
                                   "Combined", ";", "[AllWaveform.ShowSelectLabel]", "SCL, TRUE", "SDA",
                                   "#default,false", ";", "[TestItem.DrawTimeRange]", "A,Begin,10us", "B,5ns,End",
                                   ";"});
    ASSERT_EQ(LoadHtmlSettingsBytes(file, d), 0);
    const HtmlReportOptions &o = d.HtmlOptions;
    EXPECT_EQ(o.u32Width, 1200u);
    EXPECT_EQ(o.u32Height, 150u);
    EXPECT_TRUE(o.fBeginGiven);
    // 10us is 10 * 1000000 ps.
    EXPECT_EQ(o.u64Begin, 10000000u);
    EXPECT_FALSE(o.fEndGiven);
    // The title ends at the first comma.
    EXPECT_EQ(d.strReportTitle, "My title");
    EXPECT_EQ(d.strUserImage, "/p/logo.png");
    EXPECT_TRUE(d.fUserImage);
    EXPECT_TRUE(d.fOpenReport);
    EXPECT_EQ(d.iHtmlSaveType, 1);
    // "SDA" has no flag of its own and takes the one before.
    EXPECT_EQ(o.labels, QStringList({"SCL", "SDA", "#Default"}));
    // The third flag belongs to "#default,false", whose label is stored in the spelling
    // "#Default".
    EXPECT_EQ(o.labelShown, QList<bool>({true, true, false}));
    ASSERT_EQ(o.testItems.size(), 2);
    EXPECT_TRUE(o.testItems[0].fBeginIsKeyword);
    EXPECT_EQ(o.testItems[0].u64End, 10000000u);
    EXPECT_EQ(o.testItems[1].u64Begin, 5000u);
    EXPECT_TRUE(o.testItems[1].fEndIsKeyword);
    // Neither item is labelled "#Default", so the flag that the default file sets stays off.
    EXPECT_FALSE(o.fDefaultTestItem);
}

TEST(HtmlSettingsFile, UserInformationEndsAtTheFirstCrLfAndNoValueChangesNothing)
{
    cPASaveCSVDat d;
    // The value is cut at CR LF, so text of several lines survives only with bare LF between them,
    // as in the default file.
    ASSERT_EQ(LoadHtmlSettingsBytes(Lines({"[UserInput]", "\"\"\"first", "second\"\"\"", ";"}), d), 0);
    EXPECT_EQ(d.strUserInfo, "first");
    EXPECT_TRUE(d.fUserInfo);
    // A section whose value line is its terminator keeps what was there.
    ASSERT_EQ(LoadHtmlSettingsBytes(Lines({"[AllWaveform.RefWaveformCenter]", ";", "[AllWaveform.Enable]", ";",
                                           "[UserInput]", ";"}),
                                    d),
              0);
    EXPECT_EQ(d.HtmlOptions.strRefCenter, "TriggerPosition");
    EXPECT_FALSE(d.HtmlOptions.fRefCenterGiven);
    // The first load left this flag true; after an empty [UserInput] in the same record it is
    // false, unlike the centre setting, which keeps its value.
    EXPECT_FALSE(d.fUserInfo);
    // The text ends at a NUL byte.
    QByteArray cut = Lines({"[ReportTitle]", "T"});
    cut += '\0';
    cut += Lines({"[SaveHtmlType]", "bad", ";"});
    // Had the loader read past the NUL, the bad save type would have returned 3.
    EXPECT_EQ(LoadHtmlSettingsBytes(cut, d), 0);
    EXPECT_EQ(d.strReportTitle, "T");
}

// For item errors the index is the code less 8000 and appears in both title and text: 8003 gives
// "Index: 3". Code 0 gives two empty strings.
TEST(HtmlSettingsFile, MessagesOfTheCodes)
{
    struct Case
    {
        int code;
        const char *title, *text;
    };
    const Case cases[] = {{3, "Invalid Input", "Html Save Type Format Error."},
                          {1000, "Invalid Input", "File Not Exist!"},
                          {8003, "Invalid Input(Index: 3)", "[MEASUREMENT] Input Error(Index: 3)"},
                          {9002, "Invalid Input", "Invalid input timestamp format."},
                          {9003, "Invalid Input", "Invalid height value(70~200)!"},
                          {9004, "Invalid Input", "Invalid weight value(500~3000)!"},
                          {0, "", ""}};
    for (const Case &c : cases) {
        const PAHtmlSettingsMessage m = HtmlSettingsMessage(c.code);
        EXPECT_EQ(m.title, c.title) << c.code;
        EXPECT_EQ(m.text, c.text) << c.code;
    }
}

// Every damaged file must end in success or in a code the loader is known to give, and the record
// must hold usable values even after an error.
TEST(HtmlSettingsFile, MangledFilesEndWithAKnownCodeAndValuesInBounds)
{
    // The default file and a file of every section, with bytes flipped, cut and repeated.
    const QByteArray bases[] = {DefaultHtmlSettingsBytes(),
                                Lines({"[AllWaveform.DrawSize]", "2999,199", ";", "[AllWaveform.DrawTimeRange]",
                                       "1.5us,2s", ";", "[TestItem.DrawTimeRange]", "A,Begin,10us", "B,5ns,End",
                                       ";", "[AllWaveform.ShowSelectLabel]", "SCL,true", "SDA", ";"})};
    // These characters carry meaning in the format: brackets, separators, line ends, quotes, unit
    // letters, digits and the sign. Edits with them reach deeper into the parser than random bytes
    // would.
    const char alphabet[] = "[],;. \r\n\"sSnumpEBd0123456789-#";
    // A fixed seed repeats the same files on each run, so a failure can be reproduced.
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of this kind of generator repeat after short periods, so the lowest eight
        // are dropped.
        return seed >> 8;
    };
    for (int round = 0; round < 4000; ++round) {
        QByteArray file = bases[round % 2];
        const int edits = 1 + int(next() % 8);
        // Removals can empty the file, and the remainder by its size would then divide by zero.
        for (int e = 0; e < edits && !file.isEmpty(); ++e) {
            const int at = int(next() % uint32_t(file.size()));
            switch (next() % 3) {
            // The size less one leaves out the literal's closing NUL.
            case 0: file[at] = alphabet[next() % (sizeof alphabet - 1)]; break;
            case 1: file.remove(at, int(next() % 12)); break;
            // Copies up to 39 bytes and inserts them at the same place, which doubles lines or
            // parts of them.
            default: file.insert(at, file.mid(at, int(next() % 40))); break;
            }
        }
        cPASaveCSVDat d;
        const int code = LoadHtmlSettingsBytes(file, d);
        // 1000 is not accepted, since bytes are loaded here and no file can be missing.
        const bool known = code == 0 || code == 3 || (code >= 9002 && code <= 9004) || (code > 8000 && code < 9000);
        ASSERT_TRUE(known) << code << " for " << file.toStdString();
        const HtmlReportOptions &o = d.HtmlOptions;
        // The two lists run in parallel; with unequal lengths an index valid for one could run
        // past the other.
        ASSERT_EQ(o.labels.size(), o.labelShown.size());
        ASSERT_TRUE(o.u32Width >= 1 && o.u32Width <= 2999 && o.u32Height >= 1 && o.u32Height <= 199);
        ASSERT_TRUE(d.iHtmlSaveType == 0 || d.iHtmlSaveType == 1);
        for (const TestItemTimeRange &item : o.testItems) {
            // A bound that is set is either a keyword or a time above 0, so an explicit zero must
            // never reach the list.
            ASSERT_FALSE(item.fBeginSet && !item.fBeginIsKeyword && item.u64Begin == 0);
            ASSERT_FALSE(item.fEndSet && !item.fEndIsKeyword && item.u64End == 0);
        }
    }
}
