// Timing-check configuration files: the text form's sections, value kinds, messages and
// comments; the text written back reading to the same sections; the JSON form; files by
// their ending; the consumers' error texts.
#include "apps/mixscope/reports/timingcheck/TimingCheckSettings.h"
#include "core/settings/Folders.h"

#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The sections come back even when reading fails, so a test can check both. The local string gives
// the reader a place for its message when the caller wants none.
QList<SettingSection> Read(const QByteArray &text, QString *message = nullptr, bool *ok = nullptr)
{
    QList<SettingSection> sections;
    QString m;
    const bool r = ReadSettingsText(text, sections, &m);
    if (message)
        *message = m;
    if (ok)
        *ok = r;
    return sections;
}

// The value of the single value section of text.
QVariant One(const QByteArray &header, const QByteArray &cell)
{
    const QList<SettingSection> s = Read(header + ":\r\n" + cell + "\r\n;\r\n");
    // An invalid QVariant is a proper result for some cells, such as an "x" limit, so a failed
    // read returns a text instead.
    return s.size() == 1 && !s[0].values.isEmpty() ? s[0].values[0] : QVariant(QStringLiteral("<none>"));
}

// Makes the packed cell comparable as a pair. The mode -1 marks a cell that DecodeRule refuses and
// cannot be mistaken for the modes 1 and 2.
std::pair<int, double> Rule(const QVariant &v)
{
    int mode = 0;
    double value = 0;
    return DecodeRule(v, &mode, &value) ? std::make_pair(mode, value) : std::make_pair(-1, 0.0);
}

TEST(TimingCheckSettings, TheExampleFileGivesItsThreeSections)
{
    bool ok = false;
    // One section of each shape: a timing row, a strap row and a single value. The timing row ends
    // in a comma after its eleventh cell, which must not produce a twelfth value.
    const QList<SettingSection> s = Read("[TimingCheck]:\r\n"
                                         "tSU,Setup time,SDA,SCL,CHA_FALL_TO_CHB_RISE,250ns,x,50%,50%,0,0,\r\n"
                                         ";\r\n"
                                         "[HWStrap]:\r\n"
                                         "CH0,STRAP0,RESET,CHANNEL_RISING,1,,,,\r\n"
                                         ";\r\n"
                                         "[RangeStart]:\r\n"
                                         "CursorA\r\n"
                                         ";\r\n",
                                         nullptr, &ok);
    ASSERT_TRUE(ok);
    // An ASSERT is needed here because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0].entryId, PS_ENTRY_TIMING_CHECK);
    EXPECT_EQ(s[0].valuesPerItem, 11);
    ASSERT_EQ(s[0].values.size(), 11);
    EXPECT_EQ(s[0].values[0].toString(), "tSU");
    EXPECT_EQ(s[0].values[3].toString(), "SCL");
    // The type name is stored as a number, 2 for CHA_FALL_TO_CHB_RISE.
    EXPECT_EQ(s[0].values[4].toInt(), 2);
    // Time limits are held in picoseconds: 250 ns times 1000 is 250000.
    EXPECT_DOUBLE_EQ(s[0].values[5].toDouble(), 250000.0);
    EXPECT_FALSE(s[0].values[6].isValid()) << "x: no upper limit";
    // A percentage is a mode 1 rule kept as a fraction, so 50% becomes 0.5.
    EXPECT_EQ(Rule(s[0].values[7]), std::make_pair(1, 0.5));
    EXPECT_EQ(s[0].values[9].toInt(), 0);
    EXPECT_EQ(s[1].entryId, kSectionHwStrap);
    // Five filled cells and the four empty ones after them make nine; the empty cells keep their
    // places as invalid values.
    ASSERT_EQ(s[1].values.size(), 9);
    EXPECT_EQ(s[1].values[0].toInt(), 0);
    // CHANNEL_RISING is stored as 3, and "CH0" above as the bare number 0.
    EXPECT_EQ(s[1].values[3].toInt(), 3);
    EXPECT_EQ(s[1].values[4].toInt(), 1);
    EXPECT_FALSE(s[1].values[5].isValid());
    EXPECT_EQ(s[2].entryId, PS_ENTRY_RANGE_START);
    // A cursor is kept as the character code of its letter, 65 for A.
    EXPECT_EQ(s[2].values[0].toInt(), int('A'));
}

// The examples installed beside the programs read as the sections a check needs.
TEST(TimingCheckSettings, TheInstalledExamplesRead)
{
    const QString folder = ExampleFolder(QStringLiteral("timing-check"));
    ASSERT_FALSE(folder.isEmpty());
    // The kinds are listed in file order, and the timing checks must come last because their count
    // is taken from the last section.
    const struct {
        const char *name;
        QList<int> kinds;
        int checks;
    } examples[] = {
        {"serial_bus_timing.csv", {kSectionSampleRate, PS_ENTRY_DIGITAL_CHANNEL, PS_ENTRY_TRIGGER, PS_ENTRY_TIMING_CHECK}, 5},
        {"power_sequence.csv",
         {kSectionSampleRate, PS_ENTRY_RECORD_LENGTH, PS_ENTRY_DIGITAL_CHANNEL, PS_ENTRY_TRIGGER, PS_ENTRY_TIMING_CHECK}, 2},
    };
    for (const auto &e : examples) {
        SCOPED_TRACE(e.name);
        QList<SettingSection> sections;
        QString message;
        // An ASSERT leaves the whole test, so if the first example fails the second is not tried.
        ASSERT_TRUE(ReadSettingsFile(folder + QLatin1String(e.name), sections, &message)) << message.toStdString();
        QList<int> kinds;
        for (const SettingSection &s : sections)
            kinds << s.entryId;
        EXPECT_EQ(kinds, e.kinds);
        // Eleven values per check: five checks make 55 values and two make 22.
        EXPECT_EQ(sections.last().values.size(), e.checks * 11);
    }
}

TEST(TimingCheckSettings, ValueKindsByTheirSuffixes)
{
    // Rates come out in hertz and levels in microvolts, so 1.8V gives 1800000, but a number
    // without a unit is left unscaled. A record length counts megabits: 4MB is 4 times 8, or 32,
    // while 4Mb stays 4. A percentage becomes a fraction.
    const struct {
        const char *header, *cell;
        QVariant expected;
    } cases[] = {
        {"[SampleRate]", "1.5GHz", 1.5e9},
        {"[SampleRate]", "200 MHz", 2e8},
        {"[SampleRate]", "10khz", 1e4},
        {"[SampleRate]", "7", 7.0},
        {"[Threshold]", "1.8V", 1800000.0},
        {"[Threshold]", "1.8", 1.8},
        {"[Threshold]", "900mV", 900000.0},
        {"[Threshold]", "5uv", 5.0},
        {"[RecordLength]", "4MB", 32.0},
        {"[RecordLength]", "4Mb", 4.0},
        {"[ChannelNumber]", " 16 ", 16},
        {"[TriggerPosition]", "25%", 0.25},
        {"[TriggerPosition]", "0.4", 0.4},
        {"[RangeEnd]", "Cursor C", int('C')},
        {"[TransitionalMode]", "1", 1},
        {"[HYSTERESIS]", "0", 0},
    };
    for (const auto &c : cases) {
        const QVariant v = One(c.header, c.cell);
        if (c.expected.type() == QVariant::Double)
            EXPECT_DOUBLE_EQ(v.toDouble(), c.expected.toDouble()) << c.header << " " << c.cell;
        else
            EXPECT_EQ(v, c.expected) << c.header << " " << c.cell;
    }
    // The case of a memory size's unit matters; a cursor needs its capital letter.
    for (const auto &bad : {std::make_pair("[RecordLength]", "4mb"), std::make_pair("[RangeStart]", "Cursora"),
                            std::make_pair("[SampleRate]", "fast")}) {
        QString message;
        // Starts as true so that a reader that reports nothing fails the test.
        bool ok = true;
        Read(QByteArray(bad.first) + ":\r\n" + bad.second + "\r\n;\r\n", &message, &ok);
        EXPECT_FALSE(ok) << bad.second;
        EXPECT_EQ(message, QStringLiteral("Unable to process settings at line 2!\n\"%1\"").arg(bad.second));
    }
}

TEST(TimingCheckSettings, TimingRowsTakeTypesLimitsAndRules)
{
    // Both rows have eleven cells, counting the empty ones. The first mixes volts, plain numbers
    // and percentages; the second has a lower-case type and slew-rate limits.
    const QList<SettingSection> s = Read("[TimingCheck]:\r\n"
                                         "a,,X,Y,CHA_RISE_TO_CHB_RISE_X,1.8V,1.8,1.65V,80%,3,4\r\n"
                                         "b,,X,,cha_slew_rate,5mV/us,2V/us,0.2,,,\r\n"
                                         ";\r\n");
    ASSERT_EQ(s.size(), 1);
    // Rows lie one after the other in a single list, so cell k of the second row is at 11 + k.
    ASSERT_EQ(s[0].values.size(), 22);
    const QList<QVariant> &v = s[0].values;
    EXPECT_EQ(v[4].toInt(), 0) << "the name only has to begin the cell";
    EXPECT_DOUBLE_EQ(v[5].toDouble(), 1800000.0);
    EXPECT_DOUBLE_EQ(v[6].toDouble(), 1.8) << "a plain number stays as written";
    // A rule level is in millivolts, so 1.65V gives 1650, whereas the limit 1.8V in the same row
    // is in microvolts.
    EXPECT_EQ(Rule(v[7]), std::make_pair(2, 1650.0));
    EXPECT_EQ(Rule(v[8]), std::make_pair(1, 0.8));
    EXPECT_EQ(v[9].toInt(), 3);
    // Type names match regardless of case; the slew rate is type 11.
    EXPECT_EQ(v[11 + 4].toInt(), 11);
    // Slew-rate limits are in millivolts per microsecond: 5mV/us stays 5 and 2V/us becomes 2000.
    EXPECT_DOUBLE_EQ(v[11 + 5].toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(v[11 + 6].toDouble(), 2000.0);
    // A rule without a unit is taken as a fraction, just like a percentage.
    EXPECT_EQ(Rule(v[11 + 7]), std::make_pair(1, 0.2));
    EXPECT_FALSE(v[11 + 8].isValid());
}

TEST(TimingCheckSettings, ChannelRowsScanTheirFunctionAndLevels)
{
    // The cells after the name are told apart by what they contain and not by position: the level
    // precedes the function in the first row and follows it in the third.
    const QList<SettingSection> s = Read("[Channel]:\r\n"
                                         "CH3,CLK,1.2V,HwStrap\r\n"
                                         "CH(A)2,VDD//the rail\r\n"
                                         "7,\"A,B\",TimingCheck,3.3V,0V,ignored\r\n"
                                         ";\r\n");
    ASSERT_EQ(s.size(), 1);
    // Each row is filled up to five values (number, name, function and two levels), so three rows
    // give fifteen whatever their length.
    ASSERT_EQ(s[0].values.size(), 15);
    const QList<QVariant> &v = s[0].values;
    EXPECT_EQ(v[0].toInt(), 3);
    EXPECT_EQ(v[1].toString(), "CLK");
    // The function is stored as a number: HwStrap is 1, TimingCheck is 0, and a row without one
    // gets 2.
    EXPECT_EQ(v[2].toInt(), 1);
    EXPECT_DOUBLE_EQ(v[3].toDouble(), 1200000.0);
    // A level that is not given stays invalid, unlike the written 0V of the third row, which is a
    // valid 0.0.
    EXPECT_FALSE(v[4].isValid());
    // "CH(A)" adds 8192 to the channel number, which keeps analog channel 2 apart from digital
    // channel 2.
    EXPECT_EQ(v[5].toInt(), 8192 + 2);
    EXPECT_EQ(v[6].toString(), "VDD") << "the comment after the last cell goes, the cell stays whole";
    EXPECT_EQ(v[7].toInt(), 2) << "no function: 2";
    // Quotes protect the comma inside the name and are not part of the value.
    EXPECT_EQ(v[11].toString(), "A,B");
    EXPECT_EQ(v[12].toInt(), 0);
    EXPECT_DOUBLE_EQ(v[13].toDouble(), 3300000.0);
    EXPECT_DOUBLE_EQ(v[14].toDouble(), 0.0);

    QString message;
    bool ok = true;
    Read("[Channel]:\r\nCH1,CLK\r\nCH2,CLK\r\n;\r\n", &message, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, "Unable to process settings at line 3!\n\"CH2,CLK\"\r\nChannel name is duplicated!");
}

TEST(TimingCheckSettings, LinesCommentsBlankLinesAndUnclosedSections)
{
    // Sections count once their semicolon line is reached. A file whose last section stays open
    // therefore still succeeds with the earlier ones, while a file with no closed section at all
    // fails.
    const struct {
        const char *name;
        QByteArray text;
        int sections;
        QString message;
    } cases[] = {
        {"comments and blank lines", "// a comment\r\n\r\n[SampleRate]: // rate\r\n  \r\n100MHz\r\n;\r\n", 1, {}},
        {"a bare line feed does not end the file", "[SampleRate]:\n100MHz\n;\n\n[ChannelNumber]:\n8\n;\n", 2, {}},
        {"the last section unclosed is lost", "[SampleRate]:\r\n1MHz\r\n;\r\n[ChannelNumber]:\r\n8\r\n", 1, {}},
        {"an unknown header", "[Nonsense]\r\n", 0, "Unable to process settings at line 1!\n\"[Nonsense]\""},
        {"a closing line without a section", ";\r\n", 0, "Unable to process settings at line 1!\n\";\""},
        {"nothing", "// only a comment\r\n", 0, "Format Error!"},
        {"a quoted newline stays in its cell", "[TimingCheck]:\r\nn,\"two\nlines\",A,B,CHA_HIGH_TIME\r\n;\r\n", 1, {}},
    };
    for (const auto &c : cases) {
        QString message;
        bool ok = false;
        const QList<SettingSection> s = Read(c.text, &message, &ok);
        EXPECT_EQ(int(s.size()), c.sections) << c.name;
        // Reading is expected to succeed exactly when at least one section comes out.
        EXPECT_EQ(ok, c.sections > 0) << c.name;
        // An empty message in the table means that the message is not checked.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(message, c.message) << c.name;
        }
    }
    // The index 6 is the position of the quoted-newline case in the table, so a case inserted
    // before it has to move this number.
    const QList<SettingSection> quoted = Read(cases[6].text);
    EXPECT_EQ(quoted[0].values[1].toString(), "two\nlines");
}

TEST(TimingCheckSettings, WrittenTextReadsBackToTheSameSections)
{
    // Eleven kinds of section, with analog channels, both rule modes, an open limit and empty
    // strap cells, so that the writer meets each of these forms.
    const QByteArray text = "[SampleRate]:\r\n50MHz\r\n;\r\n"
                            "[RecordLength]:\r\n64Mb\r\n;\r\n"
                            "[Threshold]:\r\n1.65V\r\n;\r\n"
                            "[Channel]:\r\nCH3,CLK,HwStrap,1.2V\r\nCH(A)1,VBUS\r\n;\r\n"
                            "[AnalogChannel]:\r\nCH(A)0,VDD,500mV,-1.5,10,20M,AC\r\n;\r\n"
                            "[Trigger]:\r\nCLK,CHANNEL_FALLING,TimingCheck,1.4V\r\n;\r\n"
                            "[TimingCheck]:\r\ntSU,Setup,SDA,SCL,CHA_FALL_TO_CHB_RISE,250ns,x,50%,1.65V,1,2\r\n;\r\n"
                            "[HWStrap]:\r\nCH0,STRAP0,RESET,CHANNEL_RISING,1,,,,\r\n;\r\n"
                            "[TriggerPosition]:\r\n10%\r\n;\r\n"
                            "[RangeStart]:\r\nCursorB\r\n;\r\n"
                            "[UseSchmittCircuit]:\r\n1\r\n;\r\n";
    bool ok = false;
    const QList<SettingSection> first = Read(text, nullptr, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(first.size(), 11);
    const QString written = WriteSettingsText(first);
    // The writer ends a row with a comma, so the text differs from the input even though its
    // sections are the same. That is why the test compares sections and not texts.
    EXPECT_TRUE(written.startsWith("[SampleRate]:\r\n50MHz,\r\n;\r\n")) << written.toStdString();
    const QList<SettingSection> second = Read(written.toLatin1(), nullptr, &ok);
    ASSERT_TRUE(ok) << written.toStdString();
    // Stops here on a different count, since the loop indexes both lists with the same number.
    ASSERT_EQ(second.size(), first.size());
    for (int i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].entryId, first[i].entryId);
        ASSERT_EQ(second[i].values.size(), first[i].values.size()) << first[i].entryId;
        for (int k = 0; k < first[i].values.size(); ++k) {
            const QVariant &a = first[i].values[k], &b = second[i].values[k];
            // Doubles pass through decimal text and may lose their last digits, so the tolerance
            // is relative: for 1650000 it is 0.00165, and for 0 the match must be exact. Other
            // values, including the packed rule bytes, have to be equal.
            if (a.type() == QVariant::Double)
                EXPECT_NEAR(a.toDouble(), b.toDouble(), std::abs(a.toDouble()) * 1e-9) << first[i].entryId << "/" << k;
            else
                EXPECT_EQ(a, b) << first[i].entryId << "/" << k;
        }
    }
}

TEST(TimingCheckSettings, FilesByTheirEndingAndTheJsonForm)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file is closed when the lambda's local QFile is destroyed, so the bytes are on disk
    // before the returned path is read.
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    QList<SettingSection> sections;
    QString message;
    // The upper-case ending shows that case does not matter. The section read here stays in the
    // list, and the later failures are checked against it.
    EXPECT_TRUE(ReadSettingsFile(write("a.TXT", "[ChannelNumber]:\r\n4\r\n;\r\n"), sections, &message));
    EXPECT_EQ(sections.size(), 1);
    // The content is the same valid text, so the ending alone causes the refusal.
    EXPECT_FALSE(ReadSettingsFile(write("a.ini", "[ChannelNumber]:\r\n4\r\n;\r\n"), sections, &message));
    // Cleared so that the text checked next can only come from the missing file.
    message.clear();
    EXPECT_FALSE(ReadSettingsFile(dir.filePath("missing.csv"), sections, &message));
    EXPECT_EQ(message, "Can't open file!");
    EXPECT_EQ(sections.size(), 1) << "a failed read leaves the list";

    const QByteArray json = R"({"recordLength":1000,"digital":{"sampleRate":100000000,"channel":[{"source":3,"label":"CLK"}]},
        "timingCheck":[{"specName":"t1","specType":"CHA_HIGH_TIME","minimum":10,"sourceARefVoltage":"50%"}]})";
    QList<SettingSection> fromJson;
    // The same JSON is read from a file and from memory, and both ways must give the same number
    // of sections.
    ASSERT_TRUE(ReadSettingsFile(write("c.json", json), fromJson, &message));
    QList<SettingSection> fromText;
    ASSERT_TRUE(ReadSettingsJson(json, fromText));
    ASSERT_EQ(fromJson.size(), fromText.size());
    // Without this flag the test would pass when no digital channel section came out, because the
    // checks in the loop would never run.
    bool channel = false;
    for (const SettingSection &s : fromJson)
        if (s.entryId == PS_ENTRY_DIGITAL_CHANNEL) {
            channel = true;
            // The JSON form keeps two values per channel where the text form keeps five, so code
            // that walks the rows has to step by valuesPerItem.
            EXPECT_EQ(s.valuesPerItem, 2);
            EXPECT_EQ(s.values, (QList<QVariant>{3, QStringLiteral("CLK")}));
        }
    EXPECT_TRUE(channel);
    EXPECT_FALSE(ReadSettingsJson("{not json", fromText));

    // Files of ten million bytes or more are not read.
    QByteArray big = "[ChannelNumber]:\r\n4\r\n;\r\n";
    // A valid section of 24 bytes plus ten million blanks gives 10000024 bytes, so the size is the
    // only reason left to refuse the file.
    big.append(QByteArray(int(kSettingsFileLimit), ' '));
    EXPECT_FALSE(ReadSettingsFile(write("big.csv", big), sections, &message));
    EXPECT_EQ(message, "Format Error!");
}

TEST(TimingCheckSettings, ErrorTextsByCode)
{
    // The codes are section kinds, but not each kind has its own text: 8, the strap section, gets
    // the general text just like the invalid -1.
    const std::pair<int, const char *> cases[] = {
        {0, "Sample rate setting invalid!"},      {1, "Channel number setting invalid!"},
        {2, "Record length setting invalid!"},    {3, "Threshold settings invalid!"},
        {4, "Channel label settings invalid!"},   {5, "Trigger settings invalid!"},
        {6, "Timing check settings invalid!"},    {7, "Transitional storage mode setting invalid!"},
        {10, "Schmitt circuit setting invalid!"}, {15, "Analog Sample rate setting invalid!"},
        {16, "Digital Sample rate setting invalid!"}, {17, "Analog Channel label settings invalid!"},
        {8, "Unknown error!"},                    {-1, "Unknown error!"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SettingsErrorText(c.first), QString::fromLatin1(c.second)) << c.first;
}

} // namespace
