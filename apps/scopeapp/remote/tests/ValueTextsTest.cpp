// The value texts of the replies and parameters, the keyword and measurement names, and the
// report tables' CSV file read back byte for byte.
#include "apps/scopeapp/remote/RemoteValueTexts.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

using namespace scopeapp;

namespace {

// The expected value is in the parser's base unit: picoseconds, microvolts, hertz, a fraction or a
// channel number. It is not looked at when ok is false.
struct ParseCase
{
    RemoteValue (*parse)(const QString &);
    const char *text;
    bool ok;
    double value;
};

// Because case is ignored, M means milli for times and volts, so 3MV is 3000 uV, but mega for
// rates, so 10 MHz is 1e7. A number without a unit is taken in the base unit. Only the percent
// sign divides by 100: 50% is 0.5, while a bare 50 stays 50.
const ParseCase kParseCases[] = {
    {ParseTimeText, "1.5us", true, 1.5e6},
    {ParseTimeText, "  2  ms ", true, 2e9},
    {ParseTimeText, "5", true, 5},
    {ParseTimeText, "1MS", true, 1e9},      // units compare without case: a millisecond
    {ParseTimeText, "3 s", true, 3e12},
    {ParseTimeText, "abc", false, 0},
    {ParseTimeText, "us", false, 0},
    {ParseVoltText, "5", true, 5},
    {ParseVoltText, "2kV", true, 2e9},
    {ParseVoltText, "1.5V", true, 1.5e6},
    {ParseVoltText, "100mv", true, 1e5},
    {ParseVoltText, "3MV", true, 3e3},
    {ParseVoltText, "-20 uV", true, -20},
    {ParseRateText, "1GS/s", true, 1e9},
    {ParseRateText, "1ghz", true, 1e9},
    {ParseRateText, "250KS/s", true, 2.5e5},
    {ParseRateText, "10 MHz", true, 1e7},
    {ParseRateText, "x Hz", false, 0},
    {ParsePercentText, "50%", true, 0.5},
    {ParsePercentText, "50", true, 50},
    {ParsePercentText, "x%", true, 0},
    {ParseChannelText, "CH3", true, 3},
    {ParseChannelText, "ch3", true, 3},
    {ParseChannelText, "3", true, 3},
    {ParseChannelText, "CHx", false, 0},
    {ParseChannelText, "CH", false, 0},
    {ParseChannelText, "CH1.5", false, 0},
};

} // namespace

TEST(ValueTexts, ReadNumbersWithUnits)
{
    for (const ParseCase &c : kParseCases) {
        const RemoteValue v = c.parse(QString::fromLatin1(c.text));
        EXPECT_EQ(v.ok, c.ok) << c.text;
        // The value is compared only after a successful parse, since the parser promises nothing
        // about it otherwise.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v.value, c.value) << c.text;
        }
    }
}

TEST(ValueTexts, WriteNumbersWithUnits)
{
    struct Case
    {
        QString (*format)(double);
        double value;
        const char *text;
    };
    // The size without its sign picks the unit: 999 stays in ps, 1500 becomes 1.500 ns, and
    // -2.5e12 becomes -2.500 s. Past the largest unit the number just grows, as in 3000.000 s.
    const Case cases[] = {
        {FormatTimeText, 1500, "1.500 ns"},        {FormatTimeText, 999, "999.000 ps"},
        {FormatTimeText, 0, "0.000 ps"},           {FormatTimeText, 5e6, "5.000 us"},
        {FormatTimeText, -2.5e12, "-2.500 s"},     {FormatTimeText, 3e15, "3000.000 s"},
        {FormatVoltText, -2e6, "-2.000 V"},        {FormatVoltText, 1e6, "1.000 V"},
        {FormatVoltText, 500, "500.000 uV"},       {FormatVoltText, 2e9, "2.000 kV"},
        {FormatRateText, 0, "0.000 Hz"},           {FormatRateText, 2.5e9, "2.500 GHz"},
        {FormatRateText, 1e7, "10.000 MHz"},       {FormatRateText, 999, "999.000 Hz"},
        {FormatPlainValue, 1.23456, "1.235"},      {FormatPlainValue, -0.5, "-0.500"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.format(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(ValueTexts, WriteAndReadWithPointsUnderACommaLocale)
{
    // The locale has different names on different systems, so a second one is tried. A null result
    // means that it is not installed and the current locale stays as it was.
    const char *locale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (!locale)
        locale = std::setlocale(LC_NUMERIC, "de_DE");
    EXPECT_EQ(FormatVoltText(1.5e6), "1.500 V");
    EXPECT_DOUBLE_EQ(ParseTimeText("1.5us").value, 1.5e6);
    // The locale belongs to the whole process, so it is put back before the skip below can leave
    // the function; later tests would otherwise run with decimal commas. The checks above are
    // EXPECTs, which do not return early.
    std::setlocale(LC_NUMERIC, "C");
    if (!locale)
        GTEST_SKIP() << "no comma locale installed; checked in the C locale only";
}

TEST(ValueTexts, NumbersInWords)
{
    struct Case
    {
        QString word;
        bool ok;
        int value;
    };
    // The first run of digits counts, wherever it stands: MEAS3X gives 3, and CH007 gives 7.
    // 2147483647 is the largest int, and one more must fail instead of wrapping to a negative
    // number.
    const Case cases[] = {
        {"POSITION12", true, 12}, {"MEAS3X", true, 3},          {"CH", false, 0},
        {"CH0", true, 0},         {"CH007", true, 7},           {"CH2147483647", true, 2147483647},
        // Beyond the int range there is no such channel, bar or item.
        {"CH2147483648", false, 0}, {"CH99999999999999999999", false, 0},
        // Another script's digit is a digit, but what follows from there reads as no number.
        {QString::fromUtf8("CH\u0663"), true, 0},
    };
    for (const Case &c : cases) {
        const RemoteNumber n = NumberInWord(c.word);
        EXPECT_EQ(n.ok, c.ok) << c.word.toStdString();
        // A failed read has no number to compare, so the value is looked at only where one was
        // expected.
        if (c.ok) {
            EXPECT_EQ(n.value, c.value) << c.word.toStdString();
        }
    }
    const QStringList list = {"A1", "B"};
    EXPECT_EQ(NumberInListItem(list, 0).value, 1);
    EXPECT_FALSE(NumberInListItem(list, 1).ok);
    // An index past the end or below 0 is answered as no number, so callers need not check the
    // length of the list first.
    EXPECT_FALSE(NumberInListItem(list, 2).ok);
    EXPECT_FALSE(NumberInListItem(list, -1).ok);
}

TEST(ValueTexts, KeywordsAndMeasurementNames)
{
    // Two names share the value 1. Either is read, in any case, but the one listed first is
    // written, so the order of the names decides the reply.
    const int values[] = {0, 1, 1};
    const char *const names[] = {"DC", "HFREJ", "HFR"};
    EXPECT_EQ(ValueOfName("hfr", values, names, 3), 1);
    // -1 is the answer for an unknown word, which means a table using this function cannot have -1
    // as a real value.
    EXPECT_EQ(ValueOfName("AC", values, names, 3), -1);
    EXPECT_EQ(NameOfValue(1, values, names, 3, "?"), "HFREJ");
    EXPECT_EQ(NameOfValue(7, values, names, 3, "?"), "?");

    EXPECT_EQ(RemoteMeasNameOf(21), "RISEDELAY");
    EXPECT_EQ(RemoteMeasNameOf(-1), "NONE");
    EXPECT_EQ(RemoteMeasNameOf(28), "");
    EXPECT_EQ(RemoteMeasTypeOf("freq").type, 0);
    // FALLDELAY reads as 21, whose written name is RISEDELAY, so going from a name to a type and
    // back need not return the same name.
    EXPECT_EQ(RemoteMeasTypeOf("FALLDELAY").type, 21);
    EXPECT_EQ(RemoteMeasTypeOf("vmid").type, 8);
    EXPECT_FALSE(RemoteMeasTypeOf("VOLTS").ok);
    // Going from type to name and back must hold for each type from -1 to 27, which also means
    // that no two of them share a name. 28 is the first with no name.
    for (int type = -1; type <= 27; ++type) {
        const QString name = RemoteMeasNameOf(type);
        ASSERT_FALSE(name.isEmpty()) << type;
        EXPECT_EQ(RemoteMeasTypeOf(name).type, type) << name.toStdString();
    }
}

TEST(ValueTexts, ReportTableAsCsvByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({"Name, unit", "Value"});
    // The model takes ownership of each item handed to it, so nothing here has to be deleted.
    model.setItem(0, 0, new QStandardItem("Rise \"10-90\""));
    model.setItem(0, 1, new QStandardItem(QString::fromUtf8("1.2 \u03bcs")));
    model.setItem(1, 0, new QStandardItem("Fall"));
    model.setItem(1, 1, new QStandardItem(""));
    const QString path = dir.filePath("report.csv");
    ASSERT_TRUE(ExportModelCsv(path, &model));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Headers are written bare, while each cell stands in quotes, even an empty one. A quote
    // inside a cell is escaped with a backslash, and the Greek mu is written as a plain u.
    EXPECT_EQ(file.readAll(), QByteArray("Name, unit,Value\n\"Rise \\\"10-90\\\"\",\"1.2 us\"\n\"Fall\",\"\"\n"));

    // A missing folder is not created and a null model is refused; both are reported through the
    // result.
    EXPECT_FALSE(ExportModelCsv(dir.filePath("no/such/folder/x.csv"), &model));
    EXPECT_FALSE(ExportModelCsv(path, nullptr));
}
