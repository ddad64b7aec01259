// The argument readers of the remote commands, as one table of the texts clients send; run again
// under a comma locale, where a C-library conversion would misread "1.5".
#include "apps/mixscope/remote/RemoteArguments.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

namespace remote_arguments_test {

using namespace RemoteArgs;

// Each reader gives its own meaning to a case's value, so a new reader needs a new branch in
// checkCase as well as rows in the table.
enum class Reader { Keyword, CursorIndex, CursorCode, Time, Duration };

// One text and the answer expected for it. For Keyword, CursorIndex and CursorCode the ok column
// is filled but not compared; their failure shows as the value -1.
struct ReaderCase
{
    Reader reader;
    const char *text;
    bool ok;      // Time and Duration: the success flag
    double value; // the int answer, or the picoseconds
};

// The rows pin where the readers differ. Time accepts "10 MS" and a bare "3" as picoseconds, while
// Duration rejects "20US" and "20" yet still hands back the number 20. "10ms" is 10 * 1e9 ps =
// 1e10. CursorIndex counts from 0 ("Z" is 25), whereas CursorCode answers the upper-case character
// code ("cursorc" is 67) and needs the word in front.
const ReaderCase kCases[] = {
    {Reader::Keyword, "left", true, 0},
    {Reader::Keyword, "Right", true, 1},
    {Reader::Keyword, "RIGHTS", true, -1},
    {Reader::CursorIndex, "CURSOR", true, -1},
    {Reader::CursorIndex, "Z", true, 25},
    {Reader::CursorIndex, "cursorz", true, 25},
    {Reader::CursorIndex, "[", true, -1},
    {Reader::CursorIndex, "CURSOR1", true, -1},
    {Reader::CursorIndex, "CURSORB", true, 1},
    {Reader::CursorIndex, "b", true, 1},
    {Reader::CursorCode, "Cursor", true, -1},
    {Reader::CursorCode, "CursorAB", true, 65},
    {Reader::CursorCode, "CURSOR a", true, 65},
    {Reader::CursorCode, "cursorc", true, 67},
    {Reader::CursorCode, "A", true, -1},
    {Reader::Time, "10ms", true, 1e10},
    {Reader::Time, "10 MS", true, 1e10},
    {Reader::Time, "1e10", true, 1e10},
    {Reader::Time, " 3 s ", true, 3e12},
    {Reader::Time, "3", true, 3},
    {Reader::Time, "2.5us", true, 2.5e6},
    {Reader::Time, "ms", false, 0},
    {Reader::Time, "abc", false, 0},
    {Reader::Time, "1,5ms", false, 0},
    {Reader::Duration, "20us", true, 2e7},
    {Reader::Duration, "20US", false, 20},
    {Reader::Duration, "20", false, 20},
    {Reader::Duration, "1.5 ms", true, 1.5e9},
    {Reader::Duration, "1s", true, 1e12},
    {Reader::Duration, "1 sec", false, 1},
    {Reader::Duration, "ns", true, 0},
    {Reader::Duration, "1e30s", true, 9223372036854775807.0},
};

class RemoteArgumentsTest : public ::testing::TestWithParam<ReaderCase>
{
};

void checkCase(const ReaderCase &c)
{
    static const char *const names[] = {"LEFT", "RIGHT"};
    static const int values[] = {0, 1};
    const QString text = QString::fromUtf8(c.text);
    switch (c.reader) {
    case Reader::Keyword:
        EXPECT_EQ(LookupKeyword(text, values, names, 2), int(c.value)) << c.text;
        break;
    case Reader::CursorIndex:
        EXPECT_EQ(ParseCursorIndex(text), int(c.value)) << c.text;
        break;
    case Reader::CursorCode:
        EXPECT_EQ(ParseCursorCode(text), int(c.value)) << c.text;
        break;
    case Reader::Time: {
        // A failing Time case leaves this number unchecked; it is compared after a success.
        double ps = -1;
        EXPECT_EQ(ParseTimeWithUnits(text, ps), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(ps, c.value) << c.text;
        }
        break;
    }
    case Reader::Duration: {
        // Starts as the opposite of the expected flag, so a reader that forgets to set it fails
        // the case.
        bool ok = !c.ok;
        const int64_t ps = ParseDurationPs(text, ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        // The largest int64_t has no exact double: the table's literal rounds up to 2^63, and
        // casting that back would overflow. The clamped "1e30s" row is therefore compared with
        // INT64_MAX itself.
        if (c.value >= 9e18) {
            EXPECT_EQ(ps, INT64_MAX) << c.text;
        } else {
            EXPECT_EQ(ps, int64_t(c.value)) << c.text;
        }
        break;
    }
    }
}

TEST_P(RemoteArgumentsTest, ReadsAsClientsMeanIt)
{
    checkCase(GetParam());
}

// A German desktop's LC_NUMERIC must not change how "1.5 ms" or "2.5us" is read.
TEST_P(RemoteArgumentsTest, ReadsTheSameUnderACommaLocale)
{
    // Copied into a string, because later setlocale calls may overwrite the buffer the returned
    // pointer refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // A refused setlocale returns null and leaves the locale as it was, so the skip has nothing to
    // restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
    // Uses EXPECT checks, which let the function go on, so the locale is put back after a failed
    // case too.
    checkCase(GetParam());
    std::setlocale(LC_NUMERIC, saved.c_str());
}

INSTANTIATE_TEST_SUITE_P(Readers, RemoteArgumentsTest, ::testing::ValuesIn(kCases));

struct OptionCase
{
    const char *name;
    QStringList args;
    bool ok;
    int code;
    QStringList values;
};

TEST(RemoteOptionValuesTest, PairsInAnyOrderEachKeywordOnce)
{
    // The order here fixes the slot of each value: the text after "-COMBINED" lands in values[2]
    // wherever the pair stands in the arguments.
    const QStringList keywords{"-TITLE", "-USERINPUT", "-COMBINED"};
    // Code 14 stands for a keyword with no value after it, 13 for an unknown or a repeated one.
    // Keywords left out give empty strings, so a success has three values even for no arguments.
    const OptionCase cases[] = {
        {"pairs", {"-TITLE", "x", "-COMBINED", "true"}, true, 0, {"x", "", "true"}},
        {"keyword without value", {"-TITLE"}, false, 14, {}},
        {"repeated keyword", {"-TITLE", "a", "-TITLE", "b"}, false, 13, {}},
        {"any case", {"-combined", "1"}, true, 0, {"", "", "1"}},
        {"unknown keyword", {"-TITLE", "a", "-SIZE", "b"}, false, 13, {}},
        {"nothing", {}, true, 0, {"", "", ""}},
    };
    for (const OptionCase &c : cases) {
        QStringList values;
        int code = 0;
        EXPECT_EQ(ParseOptionValues(c.args, 0, keywords, values, code), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(values, c.values) << c.name;
        } else {
            EXPECT_EQ(code, c.code) << c.name;
        }
    }
    // Options after the leading arguments of a command.
    QStringList values;
    int code = 0;
    // The 1 is the index where the options begin; reading from 0 would take "R.CSV" for a keyword.
    EXPECT_TRUE(ParseOptionValues({"R.CSV", "-USERINPUT", "hi"}, 1, keywords, values, code));
    EXPECT_EQ(values.at(1), "hi");
}

} // namespace remote_arguments_test
