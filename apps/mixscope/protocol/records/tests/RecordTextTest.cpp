// Record time and mark texts (under UTC and a comma locale), and record matching with the texts
// the table shows.
#include "apps/mixscope/protocol/records/PACellText.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/records/PATimeText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

// The numeric locale is set to one with a decimal comma, so a formatter that reads the locale
// would give "000,000ns" and fail, as the expected texts all have points.
class CommaLocaleUtc : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        // setlocale returns null for a locale that is not installed, so the second name is tried
        // just when the first fails. If both fail, the numeric locale stays as it was and m_comma
        // is false.
        m_comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE");
    }
    void TearDown() override
    {
        // Both settings outlive the test object, so they are put back here, where gtest comes even
        // after a failed or skipped test.
        std::setlocale(LC_NUMERIC, "C");
        PASetFixedDurationUnit(false);
    }
    bool m_comma = false;
};

} // namespace

TEST_F(CommaLocaleUtc, TimeAndMarkTexts)
{
    // The inputs count 10^12 to the second: 75000000000000 is 75 s and reads 1:15. Digits too
    // small to show are cut, not rounded: 999 gives zeros, and 12345678 gives 012.345us. A
    // duration takes its start first, so (10, 5) runs backwards and gives an empty text.
    const uint64_t none = ~uint64_t(0);
    struct Case
    {
        QString got, want;
    } cases[] = {
        {PAFormatRelativeTime(0), "0.000.000.000"},
        {PAFormatRelativeTime(999), "0.000.000.000"},
        {PAFormatRelativeTime(12345678901000ull), "12.345.678.901"},
        {PAFormatRelativeTime(75000000000000ull), "1:15.000.000.000"},
        {PAFormatRelativeTime(3723000000000000ull), "1:02:03.000.000.000"},
        {PAFormatDuration(none, 5), " 0"},
        {PAFormatDuration(10, 5), ""},
        {PAFormatDuration(7, 7), " 000.000ns"},
        {PAFormatDuration(0, 5000), " 005.000ns"},
        {PAFormatDuration(0, 12345678), " 012.345us"},
        {PAFormatDuration(0, 1500000000000000ull), " 1500.00s"},
        {PADecorateMarks("AB", 0x07), "[AB*]"},
        {PADecorateMarks("AB", 0x00), "AB"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.want);
    // Switched on after the table, whose texts need the unit to follow the size. With the fixed
    // unit, 2 s stays in nanoseconds instead of moving up to seconds.
    PASetFixedDurationUnit(true);
    EXPECT_EQ(PAFormatDuration(0, 2000000000000ull), " 2000000000.000ns");
    QString date, time;
    PAFormatDateTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0)), 1500000000ull, 0, true, date, time);
    EXPECT_EQ(time, "00:00:00.001.500.000");
    EXPECT_EQ(date, " (Jan-01-2024)");
    // date still holds the January text from the call before, so the empty result shows that the
    // call overwrites it.
    PAFormatDateTime(QDateTime(QDate(2024, 3, 7), QTime(0, 0)), 2000000000ull, 1000000000ull, false, date, time);
    EXPECT_EQ(date, "");
    // The skip comes last, so each check above has already run and can still fail the test.
    if (!m_comma)
        GTEST_SKIP() << "no comma locale installed; the texts were checked in the C locale";
}

namespace {

// The first two numbers of a row are the value type and format that PACellText takes. The Time row
// has no cell, so cell i belongs to row i + 1: cell 4 is shown by "Char", type 13 and format 2.
const PAColumnDesc kColumns[] = {{1, 2, "Time", 100, 0, {}}, {2, 1, "Text", 100, 0, {}},  {6, 3, "Byte", 50, 0, {}},
                                 {3, 4, "Data", 300, 1, {}}, {8, 2, "Word", 80, 0, {}},   {13, 2, "Char", 30, 0, {}},
                                 {7, 5, "Short", 80, 0, {}}, {11, 2, "Hex", 80, 0, {}},   {14, 2, "Wide", 80, 0, {}},
                                 {1, 2, "Dec", 80, 0, {}},   {0, 0, "", 0, 0, {}}};

PARecordContext context()
{
    PARecordContext c;
    c.tables[0] = std::make_shared<PAColumnTable>(kColumns);
    return c;
}

// The flags carry the column to search, counted from 1, and the text goes into the cell one lower:
// column 3 fills cell 2. Column 0 means all columns and keeps its text in cell 0.
PAReportRecord pattern(int column, const QString &text)
{
    PAReportRecord p;
    p.m_u8Flags = uint8_t(column);
    p.m_cells[column ? column - 1 : 0] = text;
    return p;
}

} // namespace

TEST(RecordMatching, Cases)
{
    const PARecordContext c = context();
    PAReportRecord r;
    r.m_cells[0] = QStringLiteral("DATA1");
    r.m_cells[1] = 0x2A5u;
    // The first byte picks the layout and is not dumped: with 00 the rest reads "0A BC 01", with
    // 05 it has no spaces, so "ABC" is found just there.
    r.m_cells[2] = QByteArray::fromHex("000ABC01");
    PAReportRecord five;
    five.m_cells[2] = QByteArray::fromHex("050ABC01");
    struct Case
    {
        const char *name;
        const PAReportRecord &record;
        PAReportRecord pattern;
        bool match;
    } cases[] = {
        {"empty text", r, pattern(0, ""), false},
        {"a1 in DATA1", r, pattern(1, "a1"), true},
        {"a1 in all columns", r, pattern(0, "a1"), true},
        {"2A5h as [A5", r, pattern(2, "[A5"), true},
        {"byte dump A BC", r, pattern(3, "A BC"), true},
        {"byte dump lower case", r, pattern(3, "a bc"), false},
        {"byte dump ABC without space", r, pattern(3, "ABC"), false},
        {"layout 5 ABC", five, pattern(3, "ABC"), true},
        {"empty pattern cell", r, pattern(1, ""), false},
    };
    for (const Case &k : cases) {
        PAReportRecord p = k.pattern;
        // The case is recognised by its name, so both strings must stay equal. It swaps the empty
        // string for an invalid QVariant, a cell that was never filled.
        if (std::string(k.name) == "empty pattern cell")
            p.m_cells[0] = QVariant();
        EXPECT_EQ(k.record.Matches(p, c), k.match) << k.name;
    }
    PAReportRecord second = r;
    second.m_u8Table = 1; // its slot is empty
    EXPECT_FALSE(second.Matches(pattern(1, "DATA"), c));
    PARecordContext small;
    // With Time as the sole column no cell is shown, so a search in all columns cannot find the
    // "DATA" that cell 0 holds.
    const PAColumnDesc one[] = {{1, 2, "Time", 100, 0, {}}, {0, 0, "", 0, 0, {}}};
    small.tables[0] = std::make_shared<PAColumnTable>(one);
    EXPECT_FALSE(r.Matches(pattern(0, "DATA"), small));
}

// Upper-case digits in whole pairs pass, with or without a space between pairs. An odd digit
// count, a lower-case digit or a letter past F fails.
TEST(RecordMatching, HexPatternText)
{
    EXPECT_TRUE(PAReportRecord::IsHexPatternText("AB"));
    EXPECT_TRUE(PAReportRecord::IsHexPatternText("0A BC"));
    EXPECT_FALSE(PAReportRecord::IsHexPatternText("ABC"));
    EXPECT_FALSE(PAReportRecord::IsHexPatternText("0a"));
    EXPECT_FALSE(PAReportRecord::IsHexPatternText("G1"));
}

// The search finds a cell by the very text the table shows, for every value type and format.
TEST(RecordMatching, MatchesWhatIsShown)
{
    const PARecordContext c = context();
    const PAColumnTable &t = *c.tables[0];
    PAReportRecord r;
    const QVariant values[] = {QStringLiteral("Hello"), 0x0605u, QByteArray::fromHex("02AABB0102"), 0x0000ABCDu,
                               0x41u, 0x07001234u, 0x1Fu, 0xABCu, 0xFFFFFFFFu};
    for (int i = 0; i < 9; ++i)
        r.m_cells[i] = values[i];
    for (int i = 0; i < 9; ++i) {
        const QString shown = PACellText(r.m_cells[i], t.CellValueType(i), t.CellFormat(i), nullptr).toString();
        ASSERT_FALSE(shown.isEmpty()) << i;
        EXPECT_TRUE(r.Matches(pattern(i + 1, shown), c)) << i << " " << shown.toStdString();
    }
    EXPECT_EQ(PACellText(r.m_cells[4], 13, 2, nullptr).toString(), "A ");
    EXPECT_EQ(PACellText(0xCDu, 8, 3, nullptr).toString(), "CD ");
    EXPECT_EQ(PACellText(0x0605u, 6, 3, nullptr).toString(), "[05] ");
    EXPECT_EQ(PACellText(r.m_cells[8], 1, 2, nullptr).toString(), "-1 ");
    // A byte cell read as characters keeps its zero bytes.
    EXPECT_EQ(PACellText(QByteArray("\x12\0\x34", 3), 1, 10, nullptr).toString(), QString::fromLatin1("\x12\0\x34", 3));
    // A marker row's text stands in a column of numbers or record-type names as it is.
    for (const int format : {2, 3, 5, 9, 11})
        EXPECT_EQ(PACellText(QStringLiteral("*** Capture Started"), 1, format, nullptr).toString(),
                  "*** Capture Started") << format;
}
