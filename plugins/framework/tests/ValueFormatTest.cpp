// Value texts in every radix, Gray code, quoting, durations and UTF-8 names.
#include "plugins/framework/format/NameCountTable.h"
#include "plugins/framework/report/Utf8File.h"
#include "plugins/framework/format/ValueFormat.h"
#include "testing/RequireOrSkip.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

// Formats into a buffer that holds 32 binary digits with room to spare, and checks for each caller
// that the returned count is the text's length without the terminator.
std::string fmt(uint32_t flags, uint32_t v, uint32_t radix, int width)
{
    char text[64];
    const int n = FormatValueDefault(flags, v, radix, width, text, sizeof text);
    EXPECT_EQ(size_t(n), std::string(text).size());
    return text;
}

} // namespace

TEST(ValueFormat, Radixes)
{
    struct Case { uint32_t flags, v, radix; int width; const char *text; };
    const std::string ones(32, '1'); // outlives the table that points into it
    // Hexadecimal pads to the digits its width needs, so 5 at 12 bits reads 005, while decimal
    // ignores the width and 0x1FF at 8 bits stays 511. Octal at 31 bits takes eleven digits, since
    // ten cover only 30. The rows with flags 1 and 8 turn 3 into 2 and 2 into 3, as a Gray
    // conversion does. An unknown radix such as 9 gives an empty text.
    const Case cases[] = {
        {0, 5, 0, 8, "05"},       {0, 5, 0, 12, "005"},       {0, 0xDEADBEEF, 0, 32, "DEADBEEF"},
        {0, 0x1FF, 1, 8, "511"},  {0, 1, 3, 4, "0001"},        {0, 8, 2, 6, "10"},
        {0, 0, 4, 8, "<NUL>"},    {0, 65, 4, 8, "'A'"},        {0, 127, 4, 8, "<DEL>"},
        {0, 0x80, 4, 8, "<80h>"}, {0, 32, 4, 8, "<Space>"},    {0, 39, 4, 8, "'''"},
        {1, 3, 0, 8, "02"},       {8, 2, 0, 8, "03"},          {0, 0xAB, 9, 8, ""},
        {0, 0x2C5, 0, 10, "2C5"}, {0, 0xFFFFFFFF, 3, 32, ones.c_str()},
        // Words of 29 to 32 bits keep their width: hexadecimal masked, octal padded.
        {0, 0x40000001, 0, 30, "00000001"}, {0, 0xE0000000, 0, 31, "60000000"},
        {0, 8, 2, 31, "00000000010"},       {0, 0xFFFF, 2, 32, "00000177777"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fmt(c.flags, c.v, c.radix, c.width), c.text) << c.v << " radix " << c.radix;
}

TEST(ValueFormat, ReportNamesSurviveAQuotedCell)
{
    char text[16];
    // A double quote inside the name gets a backslash, giving four characters, while a comma makes
    // the whole name go between double quotes, so neither can end the cell early.
    FormatValueReport(0, '"', 4, 8, text, sizeof text);
    EXPECT_STREQ(text, "'\\\"'");
    FormatValueReport(0, ',', 4, 8, text, sizeof text);
    EXPECT_STREQ(text, "\"','\"");
}

TEST(ValueFormat, TextIsBoundedByTheBuffer)
{
    char text[4] = {'x', 'x', 'x', 'x'};
    // A size of 3 leaves room for two digits and the terminator; the fourth byte lies outside the
    // stated size and must keep its x.
    FormatValueDefault(0, 0xDEADBEEF, 0, 32, text, 3);
    EXPECT_STREQ(text, "DE");
    EXPECT_EQ(text[3], 'x');
}

TEST(ValueFormat, GrayCode)
{
    for (uint32_t v = 0; v < 4096; ++v)
        EXPECT_EQ(GrayToBinary(BinaryToGray(v)), v);
    // The argument has nothing but those two bits set, so ignoring them leaves zero.
    EXPECT_EQ(GrayToBinary(0xC0000000u), 0u); // bits 30 and 31 are ignored
}

TEST(ValueFormat, QuoteTextAndDurations)
{
    char out[32];
    // Five input bytes, one extra for each of the two escapes, and the two enclosing quotes make
    // 9; the terminator is not counted. The control byte and the byte above 0x7F each become a
    // dot.
    EXPECT_EQ(QuoteText(out, "a\"\\\x1d\xe9", 5, true), 5 + 2 + 1 + 1);
    EXPECT_STREQ(out, "\"a\\\"\\\\..\"");
    // Empty input yields no text at all, not a pair of quotes, even when quoting is asked for.
    EXPECT_EQ(QuoteText(out, "", 0, true), 0);
    // A buffer that held an earlier cell: no bytes leave it empty, not as it was.
    std::strcpy(out, "40 ");
    EXPECT_EQ(QuoteText(out, "x", 0, false), 0);
    EXPECT_STREQ(out, "");

    char text[32];
    // With the last argument true, trailing zeros go, so 1500 ns reads 1.5 us and two seconds read
    // 2 S. With false, three decimals stay, except for plain nanoseconds, which have none.
    FormatDuration(999, text, sizeof text, false);
    EXPECT_STREQ(text, "999 ns");
    FormatDuration(1500, text, sizeof text, true);
    EXPECT_STREQ(text, "1.5 us");
    FormatDuration(2000000000, text, sizeof text, true);
    EXPECT_STREQ(text, "2 S");
    FormatDuration(1500000, text, sizeof text, false);
    EXPECT_STREQ(text, "1.500 ms");
}

TEST(ValueFormat, DurationsIgnoreACommaLocale)
{
    const char *german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    JX_REQUIRE_OR_SKIP(german, "no German locale installed");
    char text[32];
    FormatDuration(1500000, text, sizeof text, false);
    // The numeric locale belongs to the whole process, so it is put back before the check and
    // later tests see the decimal point again.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_STREQ(text, "1.500 ms");
}

TEST(Utf8Names, WellFormedness)
{
    EXPECT_TRUE(IsUtf8("", 0));
    EXPECT_TRUE(IsUtf8("plain", 5));
    EXPECT_TRUE(IsUtf8("\xc3\xa9t\xc3\xa9", 6));
    EXPECT_TRUE(IsUtf8("\xf0\x9f\x98\x80", 4));
    EXPECT_FALSE(IsUtf8("\xc0\x80", 2));     // overlong
    EXPECT_FALSE(IsUtf8("\xed\xa0\x80", 3)); // surrogate
    EXPECT_FALSE(IsUtf8("\xe2\x82", 2));     // cut off
    EXPECT_FALSE(IsUtf8("caf\xe9", 4));      // a code-page byte
    // These bytes would decode to 0x110000, one past the last Unicode code point.
    EXPECT_FALSE(IsUtf8("\xf4\x90\x80\x80", 4));
}

TEST(Utf8Names, CodePageNamesOpenToo)
{
    QTemporaryDir dir;
    for (const QByteArray &leaf : {QByteArray("caf\xc3\xa9.tmp"), QByteArray("caf\xe9.tmp")}) {
        const QByteArray name = QFile::encodeName(dir.path()) + "/" + leaf;
        FILE *f = nullptr;
        // This overload answers 0 on success and hands the stream back through its first argument;
        // mode w+b creates the file that the next calls look up and delete under the same bytes.
        ASSERT_EQ(Utf8FOpen(&f, name.constData(), "w+b"), 0);
        std::fclose(f);
        EXPECT_TRUE(Utf8FileExists(name.constData()));
        EXPECT_EQ(Utf8DeleteFile(name.constData()), 1);
        EXPECT_FALSE(Utf8FileExists(name.constData()));
    }
}

TEST(NameCountTable, CountsAndSlots)
{
    NameCountTable table;
    table.Add(5, "READ");
    table.Add(5, "READ");
    table.Add(2, "WRITE");
    char name[64];
    uint32_t count = 0;
    ASSERT_TRUE(table.Get(0, name, &count));
    EXPECT_STREQ(name, "READ");
    EXPECT_EQ(count, 2u);
    // Slots follow the order of adding until the sort, which moves key 2 ahead of key 5. Slot 2
    // then lies past the two entries, and a null name buffer is refused too.
    table.Sort();
    ASSERT_TRUE(table.Get(0, name, &count));
    EXPECT_STREQ(name, "WRITE");
    EXPECT_FALSE(table.Get(2, name, &count));
    EXPECT_FALSE(table.Get(0, nullptr, &count));
    NameCountTable full;
    for (int k = 0; k < 258; ++k)
        full.Add(int16_t(k), "X");
    EXPECT_EQ(full.Size(), 256u); // the 257th slot is reused and never reached
}
