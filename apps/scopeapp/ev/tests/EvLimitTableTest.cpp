// The limit texts of the EV limit tables: what an edit shows red, how stored limits read as
// text, every I2C and I3C table text against Python's Decimal, and the table's error count.
#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/EvLimitFormat.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <string>

namespace {

// Tests limit texts in each direction and then the table that edits them. EVLimitTextValid decides
// whether a text is acceptable, ParseEVLimit turns it into a whole number of base units
// (picoseconds, hertz, microvolts, tenths of a percent), and FormatEVLimit writes such a number as
// text again. Parsing is more lenient than the check, so the two are tested apart. The EVTable
// tests follow one running error count through typing, check boxes and new contents, and then the
// exact value kept behind a rounded text.
struct CheckCase
{
    const char *text;
    int kind;
    bool valid;
};

// The bounds are inclusive: 500MHz, 1000KV and -1000% pass, while 501MHz, 1001KV and 1001% do not.
// A number needs a unit, but a unit without a number is accepted. X stands for no limit, in either
// letter case and with blanks around it. Bytes must be whole, and a frequency cannot be negative.
const CheckCase kChecks[] = {
    {"1.2.3V", kEVKindVoltage, false},   {"--5us", kEVKindTime, false},     {"5-us", kEVKindTime, false},
    {"501MHz", kEVKindFrequency, false}, {"1.5Bytes", kEVKindBytes, false}, {"100", kEVKindTime, false},
    {"100", kEVKindPercent, false},      {"5 uss", kEVKindTime, false},     {"1001%", kEVKindPercent, false},
    {"-1Hz", kEVKindFrequency, false},   {"1001KV", kEVKindVoltage, false}, {"5 %%", kEVKindPercent, false},
    {"x", kEVKindTime, true},            {" X ", kEVKindVoltage, true},     {"-5us", kEVKindTime, true},
    {"500MHz", kEVKindFrequency, true},  {"150%", kEVKindPercent, true},    {"12Bytes", kEVKindBytes, true},
    {"12byte", kEVKindBytes, true},      {"MHz", kEVKindFrequency, true},   {"3.4 mhz", kEVKindFrequency, true},
    {"1000KV", kEVKindVoltage, true},    {"-1000%", kEVKindPercent, true},  {"0.3 us", kEVKindTime, true},
};

std::vector<EVSpecTable> i2cAndI3cTables()
{
    return {EVSpec_I2C_Freq(), EVSpec_I2C_Time(), EVSpec_I2C_Volt(),
            EVSpec_I3C_Freq(), EVSpec_I3C_Time(), EVSpec_I3C_Volt()};
}

// The kind decides which units the two texts are read with, enabled is the row's first check
// state, and a row that is not visible gets no place in the table.
EV_PARAM_SPEC param(const char *minimum, const char *maximum, int kind, bool enabled = true, bool visible = true)
{
    return EV_PARAM_SPEC{uint8_t(enabled), "t<sub>X</sub>", "a parameter", minimum, maximum, 2, kind, 1, 1, uint8_t(visible)};
}

} // namespace

TEST(EvLimitText, EditCheckRedAndBlack)
{
    for (const CheckCase &c : kChecks)
        EXPECT_EQ(EVLimitTextValid(QString::fromLatin1(c.text), c.kind), c.valid) << c.text;
}

TEST(EvLimitText, UnitWordsAndParsing)
{
    QString number;
    // The result is the unit's place in the list of its kind, found without regard to letter case,
    // so mHz here means megahertz. With no known unit, or an unknown kind, it is -1.
    EXPECT_EQ(ParseEVUnit("3.4mHz", kEVKindFrequency, &number), 2);
    EXPECT_EQ(number, "3.4");
    EXPECT_EQ(ParseEVUnit("5MS", kEVKindTime, &number), 3);
    EXPECT_EQ(ParseEVUnit("5 MV", kEVKindVoltage, &number), 1);
    EXPECT_EQ(ParseEVUnit("100", kEVKindTime, &number), -1);
    // The number part is handed over even when no unit was found.
    EXPECT_EQ(number, "100");
    EXPECT_EQ(ParseEVUnit("5%", 7, &number), -1);
    EXPECT_EQ(ParseEVLimit("1.001V", kEVKindVoltage), 1001000);
    EXPECT_EQ(ParseEVLimit("-5us", kEVKindTime), -5000000);
    EXPECT_EQ(ParseEVLimit("150%", kEVKindPercent), 1500);
    // A bare 100 is refused by the edit check but still parses, here as percent: 100 x 10 tenths.
    EXPECT_EQ(ParseEVLimit("100", kEVKindPercent), 1000);
}

TEST(EvLimitText, StoredLimitsAsText)
{
    struct Case
    {
        int64_t value;
        int kind;
        int precision;
        const char *text;
    };
    // The largest unit that fits is chosen, and precision counts significant digits:
    // 2000000000000000 ps is 2000 s, which does not fit three digits and turns into 2e+03 s. Zero
    // has no size to choose by and takes a fixed unit for its kind. An unknown kind gives an empty
    // text.
    const Case cases[] = {
        {0, kEVKindTime, 3, "0 us"},
        {0, kEVKindFrequency, 3, "0 Hz"},
        {0, kEVKindVoltage, 3, "0 V"},
        {100000, kEVKindFrequency, 3, "100 KHz"},
        {3400000, kEVKindFrequency, 3, "3.4 MHz"},
        {1600000, kEVKindVoltage, 3, "1.6 V"},
        {10000000, kEVKindTime, 3, "10 us"},
        {-5000000, kEVKindTime, 3, "-5 us"},
        {5000000000000LL, kEVKindTime, 3, "5 s"},
        {2000000000000000LL, kEVKindTime, 3, "2e+03 s"},
        {1000000000000LL, kEVKindVoltage, 3, "1e+03 KV"},
        {0, kEVKindBytes, 3, "0 byte"},
        {1, kEVKindBytes, 3, "1 byte"},
        {2, kEVKindBytes, 3, "2 bytes"},
        {500, kEVKindPercent, 3, "50 %"},
        {1000, kEVKindPercent, 3, "1e+02 %"},
        {5, kEVKindTime, 9, "5 ps"},
        {42, 9, 3, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatEVLimit(c.value, c.kind, c.precision), QString::fromLatin1(c.text)) << c.value;
}

TEST(EvLimitText, EveryI2CAndI3CTableText)
{
    QByteArray lines;
    int rows = 0;
    for (const EVSpecTable &table : i2cAndI3cTables()) {
        for (int i = 0; i < table.rowCount; ++i) {
            const EV_PARAM_SPEC &row = table.rows[i];
            for (const QString &text : {row.strMin, row.strMax}) {
                bool unlimited = false;
                const int64_t value = ParseEVLimit(text, row.iValueKind, &unlimited);
                // Each line holds the text, its kind and the parsed value, so the script can work
                // out the same limit by itself and compare. Unlimited texts are sent too.
                lines += text.toUtf8() + '\t' + QByteArray::number(row.iValueKind) + '\t' + QByteArray::number(qlonglong(value)) + '\n';
                // A limit page shows the stored value again as the table wrote it.
                if (!unlimited) {
                    // Six digits are enough to bring back each value in these tables exactly;
                    // three would round some limits elsewhere, as 606.55 ns shows further down.
                    const QString shown = FormatEVLimit(value, row.iValueKind, 6);
                    EXPECT_EQ(ParseEVLimit(shown, row.iValueKind), value) << text.toStdString() << " shown " << shown.toStdString();
                    EXPECT_TRUE(EVLimitTextValid(shown, row.iValueKind)) << shown.toStdString();
                }
                // Counts texts, two for each table row, to match the number the script reports as
                // checked.
                ++rows;
            }
        }
    }
    // Without this, empty tables would pass, since the loops would have nothing to compare.
    ASSERT_GT(rows, 100);
    const jxtest::PythonRun run =
        jxtest::RunPythonScriptOnFiles("apps/scopeapp/ev/tests/limit_decimal.py", {{"limits.txt", lines}});
    EXPECT_TRUE(run.ok()) << run << run.out.constData();
    EXPECT_TRUE(run.out.contains("checked=" + QByteArray::number(rows))) << run.out.constData();
}

TEST(EvLimitTable, ErrorCountFollowsEditsAndCheckBoxes)
{
    EVTable table;
    QSignalSpy spy(&table, &EVTable::sig_TableError_Changed);
    const QList<EV_PARAM_SPEC> params = {param("0 kHz", "100 kHz", kEVKindFrequency),
                                         param("X", "X", kEVKindTime, true, false), // hidden
                                         param("4.7 us", "X", kEVKindTime, false)};
    table.setItems({"Item", "Description", "Min", "Max"}, params, 2);
    ASSERT_EQ(table.itemCount(), 2);
    // Table rows are numbered without the hidden parameter, so table row 1 is entry 2 of the list.
    // The calls below use table rows.
    EXPECT_EQ(table.sourceRows(), (QList<uint16_t>{0, 2}));
    EXPECT_EQ(table.errorTotal(), 0);
    EXPECT_EQ(table.kind(), 2);
    EXPECT_FALSE(table.isItemEnabled(1));
    EXPECT_FALSE(table.rowItems(1)->minimumEdit()->isEnabled());

    // Starts as true so that the first call has to clear it.
    bool unlimited = true;
    EXPECT_EQ(table.maximum(0, &unlimited), 100000);
    EXPECT_FALSE(unlimited);
    EXPECT_EQ(table.minimum(1, &unlimited), 4700000);
    // An unlimited cell also returns 0, so only the flag tells it apart from a real limit of 0.
    EXPECT_EQ(table.maximum(1, &unlimited), 0);
    EXPECT_TRUE(unlimited);

    // One bad edit on a checked row: +1, red.
    QLineEdit *maximum = table.rowItems(0)->maximumEdit();
    maximum->clear();
    // The keys arrive one at a time and pass through bad texts such as 5 and 50. The total still
    // ends at 1, because it counts bad cells and not changes.
    QTest::keyClicks(maximum, "501MHz");
    EXPECT_EQ(table.errorTotal(), 1);
    EXPECT_EQ(maximum->styleSheet(), "color: rgb(255,0,0)");
    // The signal carries the table's kind, the 2 given to setItems, and then the new total.
    EXPECT_EQ(spy.last().at(0).toInt(), 2);
    EXPECT_EQ(spy.last().at(1).toInt(), 1);
    // Uncheck: -1; check again: +1.
    auto *box = table.cellWidget(0, 0)->findChild<QCheckBox *>();
    ASSERT_NE(box, nullptr);
    table.show();
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(table.isItemEnabled(0));
    // The bad text is still in the edit, but an unchecked row does not count.
    EXPECT_EQ(table.errorTotal(), 0);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(table.errorTotal(), 1);
    // Mended: back to black, -1.
    table.setMaximumText(0, "400KHz");
    EXPECT_EQ(table.errorTotal(), 0);
    EXPECT_EQ(maximum->styleSheet(), "color: rgb(0,0,0)");
    // Set by program on an unchecked row: red, but counted only once the row is checked.
    table.setMinimumText(1, "1.2.3us");
    EXPECT_EQ(table.errorTotal(), 0);
    table.setItemEnabled(1, true);
    EXPECT_EQ(table.errorTotal(), 1);
    EXPECT_EQ(spy.last().at(1).toInt(), 1);
    // setItems forgets the rows and their errors, and says so.
    const int before = spy.count();
    table.setItems({"Item", "Description", "Min", "Max"}, params, 0);
    EXPECT_EQ(table.errorTotal(), 0);
    ASSERT_GT(spy.count(), before);
    EXPECT_EQ(spy.last().at(1).toInt(), 0);
    EXPECT_EQ(table.itemCount(), 2);
}

TEST(EvLimitTable, UneditedCellKeepsItsStoredValue)
{
    EVTable table;
    table.setItems({"Item", "Description", "Min", "Max"}, {param("X", "X", kEVKindTime)}, 2);
    // 606.55 ns shown with three digits reads "607 ns"; left alone it stays 606.55 ns.
    table.setMinimumText(0, FormatEVLimit(606550, kEVKindTime, 3));
    table.setMaximumText(0, "X");
    // Given after the texts, this ties the exact value 606550 to the 607 ns on show; the maximum
    // is marked as unlimited.
    table.setStoredLimits(0, 606550, false, 0, true);
    EXPECT_EQ(table.rowItems(0)->minimumEdit()->text(), "607 ns");
    bool unlimited = true;
    EXPECT_EQ(table.minimum(0, &unlimited), 606550);
    EXPECT_FALSE(unlimited);
    EXPECT_EQ(table.maximum(0, &unlimited), 0);
    EXPECT_TRUE(unlimited);
    // An edited cell is read from its text.
    table.setMinimumText(0, "608 ns");
    // The text no longer matches the one shown for the stored value, so it is parsed: 608 ns is
    // 608000 ps.
    EXPECT_EQ(table.minimum(0, &unlimited), 608000);
    table.setMinimumText(0, "607 ns");
    // Typing the shown text again brings back 606550 and not 607000, so the table goes by the text
    // and not by whether the cell was ever touched.
    EXPECT_EQ(table.minimum(0, &unlimited), 606550);
}

TEST(EvLimitText, CommaLocaleChangesNothing)
{
    // A German desktop puts a comma in the C library's numbers; the limit texts stay C-locale.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // Systems spell the encoding in either way, so both names are tried before the test is
    // skipped.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(FormatEVLimit(3400000, kEVKindFrequency, 3), "3.4 MHz");
    EXPECT_TRUE(EVLimitTextValid("0.3 us", kEVKindTime));
    // A decimal comma stays wrong even where the locale itself would write one.
    EXPECT_FALSE(EVLimitTextValid("0,3 us", kEVKindTime));
    EXPECT_EQ(ParseEVLimit("1.001V", kEVKindVoltage), 1001000);
    // The locale belongs to the whole process, so later tests would run with commas if it were not
    // put back.
    std::setlocale(LC_NUMERIC, saved.c_str());
}
