// The configuration file's edge cases as snippets through the one reader: headers, channel ids,
// value kinds, channel rows, duplicate labels, comments, closing lines, line ends and quotes;
// the writer's channel row; the error text of an unknown code.
#include "apps/mixscope/reports/timingcheck/TimingCheckSettings.h"

#include <gtest/gtest.h>

namespace {

// One row of the table below. section, value and expected are looked at when ok is true; a refused
// row is judged by messageEnd instead, so rows that read well leave it nullptr.
struct Snippet
{
    const char *what;
    QByteArray text;
    bool ok;
    int section;              // index of the section checked
    int value;                // index of the value checked
    QVariant expected;        // invalid: a null value
    const char *messageEnd;   // the message's last words when refused
};

// A default-built QVariant is invalid, which the loop below takes as "this cell must be null". In
// refused rows it merely fills the field.
QVariant Null()
{
    return QVariant();
}

// Folds DecodeRule's result and its two outputs into one pair for a single comparison: "50%" gives
// {1, 0.5}. A value that is no rule gives mode -1, which no expected pair holds.
std::pair<int, double> Rule(const QVariant &v)
{
    int mode = 0;
    double value = 0;
    return DecodeRule(v, &mode, &value) ? std::make_pair(mode, value) : std::make_pair(-1, 0.0);
}

// One row of eleven cells, counted from 0: the lower limit is cell 5, the upper limit 6, the
// varied rule 7. The tests index the values by these numbers, so adding or moving a cell here
// shifts them.
QByteArray Timing(const char *lower, const char *upper = "x", const char *rule = "50%")
{
    return QByteArray("[TimingCheck]:\r\nt,,SDA,SCL,CHA_HIGH_TIME,") + lower + "," + upper + "," + rule + ",50%,0,0\r\n;\r\n";
}

TEST(TimingConfigEdgeCases, SnippetsThroughTheReader)
{
    // The expected numbers show the units: a limit of 5ns reads as 5000, thus picoseconds, while a
    // bare 5 stays 5. A channel level of 1.8V reads as 1800000, thus microvolts. CH(A)3 gives 8192
    // + 3 = 8195, while DSO CH1 counts from one and gives 8192. HwStrap lands in value 2 although
    // its cell follows 1.8V, and a row without a function gets 2 there.
    const Snippet cases[] = {
        {"lower-case header", "[samplerate]:\r\n100MHz\r\n;\r\n", true, 0, 0, 1e8, nullptr},
        {"header with more fields", "[SampleRate] extra,text\r\n100MHz\r\n;\r\n", true, 0, 0, 1e8, nullptr},
        {"CH(A)3", "[Channel]:\r\nCH(A)3,X\r\n;\r\n", true, 0, 0, 8195, nullptr},
        {"DSO CH1", "[AnalogChannel]:\r\nDSO CH1,A\r\n;\r\n", true, 0, 0, 8192, nullptr},
        {"DSO1", "[AnalogChannel]:\r\nDSO1,A\r\n;\r\n", true, 0, 0, 8192, nullptr},
        {"1", "[AnalogChannel]:\r\n1,A\r\n;\r\n", true, 0, 0, 8192, nullptr},
        {"CH(A)0", "[AnalogChannel]:\r\nCH(A)0,A\r\n;\r\n", true, 0, 0, 8192, nullptr},
        {"5ns", Timing("5ns"), true, 0, 5, 5000.0, nullptr},
        {"5", Timing("5"), true, 0, 5, 5.0, nullptr},
        {"x", Timing("x"), true, 0, 5, Null(), nullptr},
        {"X", Timing("X"), true, 0, 5, Null(), nullptr},
        {"5mV as a limit", Timing("5mV"), true, 0, 5, 5000.0, nullptr},
        {"2MB", "[RecordLength]:\r\n2MB\r\n;\r\n", true, 0, 0, 16.0, nullptr},
        {"2mb", "[RecordLength]:\r\n2mb\r\n;\r\n", false, 0, 0, Null(), "\"2mb\""},
        {"CH1 channel row: label", "[Channel]:\r\nCH1,SCL,1.8V,HwStrap,900mV,5V\r\n;\r\n", true, 0, 1, "SCL", nullptr},
        {"CH1 channel row: function", "[Channel]:\r\nCH1,SCL,1.8V,HwStrap,900mV,5V\r\n;\r\n", true, 0, 2, 1, nullptr},
        {"CH1 channel row: first level", "[Channel]:\r\nCH1,SCL,1.8V,HwStrap,900mV,5V\r\n;\r\n", true, 0, 3, 1800000.0, nullptr},
        {"CH1 channel row: second level", "[Channel]:\r\nCH1,SCL,1.8V,HwStrap,900mV,5V\r\n;\r\n", true, 0, 4, 900000.0, nullptr},
        {"CH2 channel row: function", "[Channel]:\r\nCH2,SDA\r\n;\r\n", true, 0, 2, 2, nullptr},
        {"CH2 channel row: no level", "[Channel]:\r\nCH2,SDA\r\n;\r\n", true, 0, 3, Null(), nullptr},
        {"a label twice across sections", "[Channel]:\r\nCH1,SCL\r\n;\r\n[AnalogChannel]:\r\nDSO1,SCL\r\n;\r\n", false, 0, 0,
         Null(), "Channel name is duplicated!"},
        {"a missing label is empty", "[Channel]:\r\nCH1,\r\n;\r\n", true, 0, 1, Null(), nullptr},
        {"a blank label", "[Channel]:\r\nCH1,  ,HwStrap\r\n;\r\n", false, 0, 0, Null(), "Channel name is empty!"},
        {"a comment after a comma", "[SampleRate]:\r\n100MHz,// fast\r\n;\r\n", true, 0, 0, 1e8, nullptr},
        {"a comment right after a cell keeps the cell", "[SampleRate]:\r\n100MHz// fast\r\n;\r\n", true, 0, 0, 1e8, nullptr},
        {"'; // end' closes", "[SampleRate]:\r\n100MHz\r\n; // end\r\n", true, 0, 0, 1e8, nullptr},
        {"a quoted label keeps its comma", "[Channel]:\r\nCH1,\"A,B\"\r\n;\r\n", true, 0, 1, "A,B", nullptr},
        {"an unbalanced quote runs on", "[Channel]:\r\nCH1,\"A\r\nB\"\r\n;\r\n", true, 0, 1, "A\r\nB", nullptr},
        {"a blank line in a LF file is skipped", "[SampleRate]:\n\n100MHz\n;\n", true, 0, 0, 1e8, nullptr},
        {"a blank line in a CR LF file is skipped", "[SampleRate]:\r\n\r\n100MHz\r\n;\r\n", true, 0, 0, 1e8, nullptr},
        {"no closed section", "[SampleRate]:\r\n100MHz\r\n", false, 0, 0, Null(), "Format Error!"},
    };
    for (const Snippet &c : cases) {
        QList<SettingSection> sections;
        QString message;
        const bool ok = ReadSettingsText(c.text, sections, &message);
        EXPECT_EQ(ok, c.ok) << c.what << ": " << message.toStdString();
        if (!c.ok) {
            EXPECT_TRUE(message.endsWith(QLatin1String(c.messageEnd))) << c.what << ": " << message.toStdString();
            continue;
        }
        // Both sizes are asserted before indexing, since reading past the end of a QList is
        // undefined. A failure here ends the whole test, so later rows are not tried.
        ASSERT_GT(sections.size(), c.section) << c.what;
        const QList<QVariant> &v = sections[c.section].values;
        ASSERT_GT(v.size(), c.value) << c.what;
        // The null case comes first: an invalid QVariant turns into an empty string, so the text
        // comparison below could not tell a null cell from an empty one. Whole numbers also go
        // through text, which lets 8195 match whichever integer type the reader stored.
        if (!c.expected.isValid())
            EXPECT_FALSE(v[c.value].isValid()) << c.what;
        else if (c.expected.type() == QVariant::Double)
            EXPECT_DOUBLE_EQ(v[c.value].toDouble(), c.expected.toDouble()) << c.what;
        else
            EXPECT_EQ(v[c.value].toString(), c.expected.toString()) << c.what;
    }
}

TEST(TimingConfigEdgeCases, LevelsOfARule)
{
    // A voltage rule decodes to millivolts, 1.2V to 1200, unlike the channel levels above; a
    // percentage decodes to a fraction. The mode tells the two apart.
    const struct { const char *cell; int mode; double value; } cases[] = {
        {"50%", 1, 0.5}, {"1.2V", 2, 1200}};
    for (const auto &c : cases) {
        QList<SettingSection> s;
        ASSERT_TRUE(ReadSettingsText(Timing("5ns", "x", c.cell), s, nullptr)) << c.cell;
        EXPECT_EQ(Rule(s[0].values[7]), std::make_pair(c.mode, c.value)) << c.cell;
    }
    // A rule that is no number is refused rather than read as 0.
    QList<SettingSection> s;
    EXPECT_FALSE(ReadSettingsText(Timing("5ns", "x", "abc"), s, nullptr));
}

TEST(TimingConfigEdgeCases, AnUnclosedLastSectionAndTheClosingComment)
{
    QList<SettingSection> s;
    // The [ChannelNumber] section has no closing line and is dropped, yet the read succeeds
    // because [SampleRate] was closed. With no closed section at all, the table above expects
    // "Format Error!".
    ASSERT_TRUE(ReadSettingsText("[SampleRate]:\r\n1MHz\r\n;\r\n[ChannelNumber]:\r\n8\r\n", s, nullptr));
    EXPECT_EQ(s.size(), 1);
    // A line beginning with ";" closes, its comment removed: ";// end" closes as "; // end" does.
    for (const char *end : {";// end", "; // end"}) {
        s.clear();
        ASSERT_TRUE(ReadSettingsText(QByteArray("[SampleRate]:\r\n1MHz\r\n;\r\n[ChannelNumber]:\r\n8\r\n") + end + "\r\n",
                                     s, nullptr));
        EXPECT_EQ(s.size(), 2) << end;
    }
    // A line that begins with "//" is skipped whole.
    s.clear();
    ASSERT_TRUE(ReadSettingsText("[SampleRate]:\r\n1MHz\r\n;\r\n[ChannelNumber]:\r\n8\r\n//;\r\n", s, nullptr));
    EXPECT_EQ(s.size(), 1);
}

TEST(TimingConfigEdgeCases, TheWritersChannelRowAndAnUnknownCode)
{
    SettingSection channel;
    channel.entryId = PS_ENTRY_DIGITAL_CHANNEL;
    channel.valuesPerItem = 5;
    // The values are channel id, label, function and two levels. Function 0 is written as
    // TimingCheck and the null level as an empty cell.
    channel.values = {1, QStringLiteral("SCL"), 0, 1500000.0, QVariant()};
    const QString text = WriteSettingsText({channel});
    EXPECT_TRUE(text.contains(QStringLiteral("[Channel]:\r\n"))) << text.toStdString();
    // The row is checked in two pieces, up to "1.5" and from "V" on, which leaves open how many
    // decimals follow.
    EXPECT_TRUE(text.contains(QStringLiteral("CH1,SCL,TimingCheck,1.5"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("V,,\r\n"))) << text.toStdString();
    QList<SettingSection> back;
    // Reading the text back must restore the same values, with null for the empty cell and 0 for
    // the function's word.
    ASSERT_TRUE(ReadSettingsText(text.toUtf8(), back, nullptr)) << text.toStdString();
    EXPECT_EQ(back[0].values, channel.values);
    EXPECT_EQ(SettingsErrorText(8), "Unknown error!");
}

} // namespace
