/*
 * Checks the JSON reader in three ways: which texts it accepts, that text, stream and file input
 * all work, and how it stores numbers. Number rows are compared with the narrowest RapidJSON kind
 * through kindOf, and reals bit for bit with the C library's conversion through referenceReal. The
 * last test reads a number from a fixture file in the source tree, so that test needs
 * JX_SOURCE_DIR to be defined as a string literal.
 */
#include "core/json/JsonReader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

TEST(JsonStandardReader, AcceptsOnlyPlainJson)
{
    const struct
    {
        // A std::string rather than a literal, since the last row is built at run time: 100000
        // nested arrays, which a parser that calls itself once per level could not read without as
        // many nested calls.
        std::string text;
        bool ok;
    } cases[] = {
        {R"({"a": [1, 2.5, "x", true, null]})", true},
        {" \r\n\t{}\n", true},
        {"7", true},
        {"", false},
        {"   ", false},
        {R"({"a": 1,})", false},
        {R"([1, 2,])", false},
        {"{\"a\": 1} // note", false},
        {"/* c */ {}", false},
        {R"({"a": NaN})", false},
        {R"({"a": Infinity})", false},
        {R"({'a': 1})", false},
        {"{} {}", false},
        {"{\"a\": \"\xC3\x28\"}", false}, // broken UTF-8
        {R"(["\ud83d\ude00"])", true},   // an escaped surrogate pair
        {R"(["x\ude00"])", false},        // a lone low surrogate names no character
        {R"({"\udc00": 1})", false},
        {R"(["\ud83d"])", false},
        {std::string(100000, '[') + std::string(100000, ']'), true},
    };
    for (const auto &c : cases) {
        // Cut to 40 characters to keep the 200000-character row out of a failure message.
        SCOPED_TRACE(c.text.substr(0, 40));
        rapidjson::Document doc;
        EXPECT_EQ(JsonParseText(c.text.c_str(), doc), c.ok);
    }
}

TEST(JsonStandardReader, ReadsStreamsAndFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // JsonParseFile and fopen take a narrow path, so the QString is encoded here and decoded again
    // for QFile below.
    const QByteArray good = QFile::encodeName(dir.filePath("good.json"));
    const QByteArray withNul = QFile::encodeName(dir.filePath("nul.json"));
    {
        // Both files are closed, and so flushed, when this block ends; the reads below depend on
        // that.
        QFile f(QString::fromLocal8Bit(good));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"k": 12})");
        QFile g(QString::fromLocal8Bit(withNul));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        // The length is given because the literal holds a NUL: without it the array would end
        // after the first two bytes, and the file would be a valid empty object.
        g.write(QByteArray("{}\0{", 4));
    }
    rapidjson::Document doc;
    ASSERT_TRUE(JsonParseFile(good.constData(), doc));
    EXPECT_EQ(doc["k"].GetInt(), 12);

    FILE *stream = std::fopen(good.constData(), "rb");
    ASSERT_NE(stream, nullptr);
    rapidjson::Document fromStream;
    // The stream is still the test's to close after this call, as the reader leaves it open.
    EXPECT_TRUE(JsonParseStream(stream, fromStream));
    std::fclose(stream);
    EXPECT_EQ(fromStream["k"].GetInt(), 12);

    // The NUL does not end file input, so the bytes after the empty object make this more than one
    // value. doc still holds the earlier good result here, and the call must report failure all
    // the same.
    EXPECT_FALSE(JsonParseFile(withNul.constData(), doc));
    EXPECT_FALSE(JsonParseFile(QFile::encodeName(dir.filePath("missing.json")).constData(), doc));
    EXPECT_FALSE(JsonParseStream(nullptr, doc));
}

namespace {

enum class NumberKind { Int, Uint, Int64, Uint64, Real, Refused };

// Expects a number: whatever is none of the tested kinds is reported as Uint64, so the caller
// checks IsNumber first.
NumberKind kindOf(const rapidjson::Value &v)
{
    // The narrowest kind RapidJSON flags, as the look-ups test them.
    if (v.IsDouble())
        return NumberKind::Real;
    // The order matters because RapidJSON sets several flags on one value: 1 is an Int, Uint,
    // Int64 and Uint64 at once, so the narrowest must be asked for first.
    if (v.IsInt())
        return NumberKind::Int;
    if (v.IsUint())
        return NumberKind::Uint;
    if (v.IsInt64())
        return NumberKind::Int64;
    return NumberKind::Uint64;
}

// The C library's conversion in the C locale: correctly rounded on glibc, the reference.
double referenceReal(const std::string &text)
{
    // A locale object of its own keeps the decimal point a dot whatever locale the process has
    // set, and leaves that setting alone.
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    const double d = strtod_l(text.c_str(), nullptr, c);
    freelocale(c);
    return d;
}

} // namespace

TEST(JsonStandardReader, NumbersKeepTheirKindAndRealsAreCorrectlyRounded)
{
    // The integer rows sit at the edges of each kind: 2147483648 is one above the largest int and
    // becomes Uint, -2147483649 is one below the smallest and becomes Int64, and
    // 18446744073709551616 is 2^64, which no integer kind holds, so it becomes a real.
    const struct
    {
        std::string text;
        NumberKind kind;
    } cases[] = {
        {"1", NumberKind::Int},
        {"-0", NumberKind::Int},
        {"2147483648", NumberKind::Uint},
        {"-2147483649", NumberKind::Int64},
        {"-9223372036854775808", NumberKind::Int64},
        {"9223372036854775808", NumberKind::Uint64},
        {"18446744073709551615", NumberKind::Uint64},
        {"18446744073709551616", NumberKind::Real},
        {"-9223372036854775809", NumberKind::Real},
        {"1.0", NumberKind::Real},
        {"1E2", NumberKind::Real},
        {"-0.0", NumberKind::Real},
        {"0.1", NumberKind::Real},
        {"1e23", NumberKind::Real},
        {"2.2250738585072011e-308", NumberKind::Real},
        {"2.4703282292062327e-324", NumberKind::Real}, // just below half the least subnormal: 0
        {"2.4703282292062328e-324", NumberKind::Real}, // just above: the least subnormal
        {"1e-400", NumberKind::Real},
        {"-1e-400", NumberKind::Real},
        {"1.7976931348623158e308", NumberKind::Real},
        {"8.000000000000000000169e-333", NumberKind::Real}, // crashed the full-precision path
        {"0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
         NumberKind::Real},
        {"1.7976931348623159e308", NumberKind::Refused}, // rounds to infinity
        {"1e400", NumberKind::Refused},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        rapidjson::Document doc;
        const std::string text = "[" + c.text + "]";
        const bool ok = JsonParseText(text.c_str(), doc);
        if (c.kind == NumberKind::Refused) {
            EXPECT_FALSE(ok);
            // A refused document has no usable root, so nothing below may touch it.
            continue;
        }
        ASSERT_TRUE(ok);
        const rapidjson::Value &v = doc[0];
        ASSERT_TRUE(v.IsNumber());
        EXPECT_EQ(kindOf(v), c.kind);
        if (c.kind == NumberKind::Real) {
            const double want = referenceReal(c.text);
            const double got = v.GetDouble();
            // Compared as bytes because == takes 0.0 and -0.0 as equal: -1e-400 underflows to
            // minus zero and has to keep its sign.
            EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0)
                    << v.GetDouble() << " wanted " << want; // bit for bit, sign of zero too
        } else if (c.text[0] == '-') {
            // The sign picks the conversion, since neither covers both ends: stoll would throw on
            // 18446744073709551615.
            EXPECT_EQ(v.GetInt64(), std::stoll(c.text));
        } else {
            EXPECT_EQ(v.GetUint64(), std::stoull(c.text));
        }
    }
}

TEST(JsonStandardReader, TheNumberThatCrashedTheParserReadsFromItsFile)
{
    rapidjson::Document doc;
    ASSERT_TRUE(JsonParseFile(JX_SOURCE_DIR "/core/json/tests/fixtures/long-mantissa-tiny-exponent.json", doc));
    // The expected number is far below half the least subnormal, about 2.47e-324, so its correctly
    // rounded value is zero.
    EXPECT_EQ(doc["minimum"].GetDouble(), referenceReal("8.000000000000000000169e-333"));
}
