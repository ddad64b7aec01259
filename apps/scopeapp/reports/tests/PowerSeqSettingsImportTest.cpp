// The power-sequence settings import over files a Python script writes: the sections and values
// each file gives, the failures in the words the user sees, and the settings record it writes.
#include "apps/scopeapp/reports/PowerSeqSettingsImport.h"
#include "core/settings/Folders.h"

#include "common/scope/CtrlPanelParam.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVariant>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

// Named, so that a unity batch never meets two files' helpers of one name.
namespace psimporttest {

// A settings record of a four-channel instrument: rates up to 1 GS/s, record lengths up to 10 MiB.
CtrlPanelParam Device()
{
    CtrlPanelParam p;
    ResolutionInfo r;
    r.i64MaxRate = 1000000000;
    r.i64MaxRateEx = 2000000000;
    r.iAdcBits = 8;
    r.sMaxChannels = 4;
    p.listResolution = {r};
    p.listRecordLength = {1000, 10000, 1048576, 10485760};
    p.SetChannelLayout(1, 4);
    return p;
}

// Turns a packed threshold into text that can be compared as a string. The 12 bytes are a
// little-endian 32-bit kind followed by the eight bytes of a double: kind 1 with 0.5 gives
// "T1:0.5".
QString Threshold(const QVariant &v)
{
    const QByteArray b = v.toByteArray();
    // Any other size gives "?", which no expected text contains, and keeps the reads below inside
    // the array.
    if (b.size() != 12)
        return QStringLiteral("?");
    const qint32 kind = qFromLittleEndian<qint32>(b.constData());
    const quint64 bits = qFromLittleEndian<quint64>(b.constData() + 4);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return QStringLiteral("T%1:%2").arg(kind).arg(value);
}

// The sections as "kind/count: value value ..." lines: numbers as C-locale texts, an empty
// value "-", thresholds as T<kind>:<value>.
QStringList Describe(const QList<PowerSeqSection> &list)
{
    QStringList out;
    for (const PowerSeqSection &s : list) {
        QStringList values;
        for (const QVariant &v : s.values) {
            // An invalid value has to be caught first, since toString would turn it into an empty
            // text that is hard to see in the joined line. For doubles, twelve digits keep a value
            // such as 1650000 out of the exponent form that the default six would give.
            if (!v.isValid())
                values << QStringLiteral("-");
            else if (v.type() == QVariant::ByteArray)
                values << Threshold(v);
            else if (v.type() == QVariant::Double)
                values << QString::number(v.toDouble(), 'g', 12);
            else
                values << v.toString();
        }
        // A section without values still gives its codes and colon, as in "0/1: ", so it stays
        // distinct from no section at all.
        out << QStringLiteral("%1/%2: %3").arg(s.firstCode).arg(s.secondCode).arg(values.join(QLatin1Char(' ')));
    }
    return out;
}

class PowerSeqImport : public ::testing::Test
{
protected:
    // googletest builds a new fixture for each test, so the script writes its files anew into an
    // empty folder that goes away with the fixture.
    void SetUp() override
    {
        const jxtest::PythonRun run =
            jxtest::RunPythonScript(QStringLiteral("apps/scopeapp/reports/tests/write_powerseq_files.py"), {dir.path()});
        ASSERT_TRUE(run.ok()) << run;
    }
    QString file(const char *name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

// Each row goes through readFile and, where applyCode is not negative, through apply on a new
// device record. position_whole.csv shows why both are checked: it reads well with 50 in section
// 11/1, and only apply refuses it, with code 11.
TEST_F(PowerSeqImport, FilesReadAsTheirSections)
{
    const struct
    {
        const char *file;
        QStringList sections;  // empty: the read fails with `message`
        const char *message;
        int applyCode;  // -1: apply not tried; else the check's code (0 also when it succeeds)
    } cases[] = {
        {"prefix.csv", {"0/1: 100000000"}, "", -1},
        {"prefix_x.csv", {"0/1: 100"}, "", -1},
        {"no_brackets.csv", {}, "Unable to process settings at line 1!\n\"SampleRate\"", -1},
        {"units.txt", {"3/1: 3300000", "2/1: 16", "15/1: 2000000000"}, "", -1},
        {"memory_lower.csv", {}, "Unable to process settings at line 2!\n\"2mb\"", -1},
        {"empty_section.csv", {"0/1: "}, "", 0},
        {"sources.csv",
         {"4/5: 8194 VDD 2 - - 5 CLK 1 1000000 2000000", "17/7: 8193 VIO 500000 0.5 10 1 1"}, "", -1},
        {"duplicate.csv", {}, "Unable to process settings at line 3!\n\"CH1,VDD\"\r\nChannel name is duplicated!", -1},
        {"position_percent.csv", {"11/1: 0.5"}, "", -1},
        {"position_fraction.csv", {"11/1: 0.5"}, "", -1},
        {"position_whole.csv",
         {"0/1: 1000000", "2/1: 1", "4/5: 8192 VDD 2 - - 8193 VIO 0 - -", "5/4: VDD 6 0 1650000", "11/1: 50"},
         "",
         11},
        {"digital_label.csv",
         {"0/1: 1000000", "2/1: 1", "4/5: 0 VDD 2 - - 8193 VIO 0 - -", "5/4: VDD 6 0 1650000", "11/1: 0.25"},
         "",
         5},
        {"leading_blank.csv",
         {"0/1: 1000000", "2/1: 1", "4/5: 8192  VDD 2 - - 8193 VIO 0 - -", "5/4: VDD 6 0 1650000",
          "11/1: 0.25"},
         "",
         5},
        {"coupling_blank.csv", {}, "Unable to process settings at line 2!\n\"CH(A)0,VDD,1V,0,1,FULL, AC\"", -1},
        {"empty_line.csv", {"0/1: 100"}, "", -1},
        {"header_inside.csv", {}, "Unable to process settings at line 2!\n\"[Channel]\"", -1},
        {"settings.JSON", {}, "Can't open file!", -1},
        {"missing.csv", {}, "Can't open file!", -1},
        {"unclosed.csv", {}, "Format Error!", -1},
        {"unclosed_last.csv", {"0/1: 100"}, "", -1},
        {"last_line.csv", {}, "Unable to process settings at line 2!\n\"100M;\"", -1},
        {"comments.csv", {"0/1: 100"}, "", -1},
        {"blank_lines.csv", {"0/1: 100"}, "", -1},
        {"timing.csv",
         {"6/11: t1 rise \"a,b\" VDD VIO 0 1000000000 - T1:0.5 T2:1500 1 2 t2 - VDD - 11 2000 30000 T1:0.25 T2:200 - -", "12/1: 66", "8/9: 8193 a b 1 1 T2:1000 T1:0.1 0 0"},
         "",
         -1},
        {"latin1.csv", {QStringLiteral("4/5: 3 R\u00b5 2 - -")}, "", -1},
        {"good.csv",
         {"0/1: 1000000", "2/1: 1", "4/5: 8192 VDD 2 - - 8193 VIO 0 - -", "5/4: VDD 6 0 1650000",
          "11/1: 0.25"},
         "",
         0},
    };
    for (const auto &c : cases) {
        // A new importer and list for each row, so no message, code or section of an earlier file
        // can carry over.
        PowerSeqSettingsImport import;
        QList<PowerSeqSection> list;
        const bool ok = import.readFile(file(c.file), list);
        // The expected sections decide the expected result: {"0/1: "} is one entry and so a
        // successful read, though that section has no values.
        EXPECT_EQ(ok, !c.sections.isEmpty()) << c.file << ": " << import.message().toStdString();
        if (!ok) {
            EXPECT_EQ(import.message(), QString::fromUtf8(c.message)) << c.file;
            EXPECT_TRUE(list.isEmpty()) << c.file;
            continue;
        }
        EXPECT_EQ(Describe(list).join(" | ").toStdString(), c.sections.join(" | ").toStdString()) << c.file;
        if (c.applyCode < 0)
            continue;
        CtrlPanelParam param = Device();
        const bool applied = import.apply(list, param);
        // Code 0 alone does not tell success from failure, as it also stands for the sample-rate
        // error. empty_section.csv expects code 0 with one section and must be refused; good.csv
        // expects code 0 with five and must be applied.
        EXPECT_EQ(applied, c.applyCode == 0 && c.sections.size() > 1) << c.file;
        EXPECT_EQ(import.errorCode(), c.applyCode) << c.file;
        if (!applied) {
            // For empty_section.csv this is the text of code 0, the sample-rate one.
            EXPECT_EQ(import.message(), PowerSeqSettingsImport::codeMessage(c.applyCode)) << c.file;
        }
    }
}

TEST_F(PowerSeqImport, AppliedFileSetsTheRecord)
{
    PowerSeqSettingsImport import;
    QList<PowerSeqSection> list;
    ASSERT_TRUE(import.readFile(file("good.csv"), list)) << import.message().toStdString();
    CtrlPanelParam param = Device();
    param.iChannelCount = 4;
    ASSERT_TRUE(import.apply(list, param)) << import.message().toStdString();
    EXPECT_EQ(import.errorCode(), 0);
    EXPECT_EQ(param.i64SampleRate, 1000000);
    // Section 2/1 of the file holds just 1, and the record gets 1048576 points for it.
    EXPECT_EQ(param.i64RecordLength, 1048576);
    // Section 4/5 names its channels by code: 8192 arrives at index 0 and 8193 at index 1.
    EXPECT_STREQ(param.szChannelName[0], "VDD");
    EXPECT_STREQ(param.szChannelName[1], "VIO");
    EXPECT_EQ(param.iValidationMode, 1);
    // 1 MS/s: 10^6 ps a sample; the trigger a quarter into the record
    EXPECT_EQ(param.i64HorzPos, int64_t(25 - 50) * 1000000 * 1048576 / 100);
    // A tenth of the record's span in picoseconds: 1048576 samples of 10^6 ps last about 1.05 s,
    // which gives about 105 ms.
    EXPECT_EQ(param.i64TimeDiv, int64_t(1048576) * 1000000 / 10);
    // Works out as -2.8; the comparison allows for rounding because 0.2 has no exact binary form.
    EXPECT_DOUBLE_EQ(param.dbPosition[1], 1 * 0.2 - 3.0);
}

// Both example files installed beside the programs read here too, and the power-sequence one
// sets the record of a four-channel scope: its rails on the channels the simulated scopes play
// them on (3.3 V on CH2, 1.8 V on CH3), and a window of 1 MiB points at 50 MS/s, 21 ms, which
// holds rails that come up milliseconds apart.
TEST_F(PowerSeqImport, TheInstalledExamplesRead)
{
    const QString folder = ExampleFolder(QStringLiteral("timing-check"));
    ASSERT_FALSE(folder.isEmpty());
    for (const char *name : {"serial_bus_timing.csv", "power_sequence.csv"}) {
        PowerSeqSettingsImport import;
        QList<PowerSeqSection> list;
        EXPECT_TRUE(import.readFile(folder + QLatin1String(name), list)) << name << ": " << import.message().toStdString();
    }
    PowerSeqSettingsImport import;
    QList<PowerSeqSection> list;
    ASSERT_TRUE(import.readFile(folder + QStringLiteral("power_sequence.csv"), list));
    CtrlPanelParam param = Device();
    ASSERT_TRUE(import.apply(list, param)) << import.message().toStdString();
    EXPECT_STREQ(param.szChannelName[1], "VCC_3V3");
    EXPECT_STREQ(param.szChannelName[2], "VCC_1V8");
    for (int ch = 0; ch < 4; ++ch)
        EXPECT_EQ(param.IsChannelOn(ch), ch == 1 || ch == 2) << ch;
    EXPECT_EQ(param.i64SampleRate, 50000000);
    EXPECT_EQ(param.i64RecordLength, 1048576);
    // At 50 MS/s a sample lasts 20000 ps, so the tenth is 2097152000 ps, about 2.1 ms.
    EXPECT_EQ(param.i64TimeDiv, int64_t(1048576) * 20000 / 10);
    // Zero is the middle of the record, by the same (percent - 50) rule that gives good.csv its
    // negative offset for a quarter.
    EXPECT_EQ(param.i64HorzPos, 0);
}

// codeMessage needs no importer, so the texts are checked apart from the files that lead to them.
// Codes 9 and 11 are both expected to give "Unknown error!", so the user cannot tell them apart.
TEST(PowerSeqImportMessages, CodesHaveTheirTexts)
{
    const struct
    {
        int code;
        const char *text;
    } cases[] = {{0, "Sample rate setting invalid!"},
                 {1, "Channel number setting invalid!"},
                 {2, "Record length setting invalid!"},
                 {3, "Threshold settings invalid!"},
                 {4, "Channel label settings invalid!"},
                 {5, "Trigger settings invalid!"},
                 {6, "Timing check settings invalid!"},
                 {7, "Transitional storage mode setting invalid!"},
                 {10, "Schmitt circuit setting invalid!"},
                 {11, "Unknown error!"},
                 {15, "Analog Sample rate setting invalid!"},
                 {16, "Digital Sample rate setting invalid!"},
                 {17, "Analog Channel label settings invalid!"},
                 {9, "Unknown error!"}};
    for (const auto &c : cases)
        EXPECT_EQ(PowerSeqSettingsImport::codeMessage(c.code), QLatin1String(c.text)) << c.code;
}

TEST(PowerSeqImportLines, ReaderAndSplitter)
{
    // Four cases in one buffer: a newline inside quotes stays in the line, \r\n is dropped whole,
    // a quote after a backslash opens no quoted text, so that line ends at its newline, and a last
    // line without a newline comes back with a ';' added.
    QByteArray buffer("a,\"b\nc\",d\r\n\\\"x\ny\nlast");
    int pos = 0;
    QString line;
    QStringList lines;
    // pos carries the place reached from one call to the next, so it has to start at 0; a false
    // return ends the loop.
    while (SettingsLineReader(buffer, pos, line))
        lines << line;
    EXPECT_EQ(lines, (QStringList{"a,\"b\nc\",d", "\\\"x", "y", "last;"}));
    // An empty field counts at the start or between commas, but a trailing comma adds none: "a,,b"
    // gives three fields and "a,b," two. Closed quotes are removed and shield the comma inside
    // them, while a lone quote stays as text.
    const struct
    {
        const char *line;
        QStringList fields;
    } cases[] = {{"a,b", {"a", "b"}},       {"a,b,", {"a", "b"}},  {"a,,b", {"a", "", "b"}},
                 {"\"x,y\",z", {"x,y", "z"}}, {"one", {"one"}},     {"\"", {"\""}},
                 {",a", {"", "a"}}};
    for (const auto &c : cases)
        EXPECT_EQ(SplitSettingsLine(QString::fromLatin1(c.line)), c.fields) << c.line;
}

} // namespace psimporttest
