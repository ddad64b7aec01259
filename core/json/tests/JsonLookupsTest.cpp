/*
 * Checks the typed JSON look-ups against one table of small documents. Each row is parsed with
 * JsonParseText, then runLookup calls the look-up its kind selects and hands the output back as a
 * QVariant, so one loop can compare success and value for all five output types. Outputs begin at
 * known starting values, which is how a row shows that a failed or absent look-up left its output
 * alone.
 */
#include "core/json/JsonLookups.h"
#include "core/json/JsonReader.h"

#include <gtest/gtest.h>

#include <QVariant>

namespace {

enum class Kind { Int, Real, Bool, Text, Enum };

// The values 0 and 1 both differ from kEnumStart, so a match on either name shows as a change of
// the output.
const JsonEnumName kCoupling[] = {{"DC", 0}, {"AC", 1}};

struct LookupCase
{
    const char *document;
    Kind kind;
    const char *key;
    bool required;
    bool expectOk;
    QVariant expected; // the output afterwards; the starting value when untouched
};

// Starting value of every output, so an untouched output shows.
constexpr int32_t kIntStart = -7;
// Has an exact binary form, so an untouched real can be compared for equality.
constexpr double kRealStart = -7.5;
constexpr int kEnumStart = 99;

// Runs the look-up for c.kind on a fresh output variable. The look-up's result goes to ok and the
// output is returned whether or not it succeeded, so the caller can check both.
QVariant runLookup(const rapidjson::Value &obj, const LookupCase &c, bool &ok)
{
    switch (c.kind) {
    case Kind::Int: {
        int32_t v = kIntStart;
        ok = JsonGetInt(obj, c.key, v, c.required);
        return v;
    }
    case Kind::Real: {
        double v = kRealStart;
        ok = JsonGetReal(obj, c.key, v, c.required);
        return v;
    }
    case Kind::Bool: {
        // Starts as true so that reading false is visible; the one row that reads a boolean
        // successfully therefore expects false.
        bool v = true;
        ok = JsonGetBool(obj, c.key, v, c.required);
        return v;
    }
    case Kind::Text: {
        QString v = QStringLiteral("start");
        ok = JsonGetText(obj, c.key, v, c.required);
        return v;
    }
    case Kind::Enum: {
        int v = kEnumStart;
        ok = JsonGetEnum(obj, c.key, kCoupling, v, c.required);
        return v;
    }
    }
    // Reached only by a kind outside the enumerators, as each case above returns.
    ok = false;
    return {};
}

} // namespace

TEST(JsonTypedLookups, TableOfValuesTypesAndPresence)
{
    // Large integers wrap to their low 32 bits: 4294967298 is 2^32 + 2 and gives 2, while
    // -4294967297 is -(2^32) - 1 and gives -1. An absent key succeeds unless required, but a wrong
    // type or a root that is no object fails even when the key is optional. Of duplicate keys the
    // first counts.
    const LookupCase cases[] = {
        // integer: signed and unsigned, never a real; the low 32 bits of large values
        {R"({"n": 42})", Kind::Int, "n", true, true, 42},
        {R"({"n": -5})", Kind::Int, "n", false, true, -5},
        {R"({"n": 4294967295})", Kind::Int, "n", false, true, -1},
        {R"({"n": 4294967298})", Kind::Int, "n", false, true, 2},
        {R"({"n": 18446744073709551615})", Kind::Int, "n", false, true, -1},
        {R"({"n": -4294967297})", Kind::Int, "n", false, true, -1},
        {R"({"n": 1.0})", Kind::Int, "n", false, false, kIntStart},
        {R"({"n": 1e2})", Kind::Int, "n", false, false, kIntStart},
        {R"({"n": "1"})", Kind::Int, "n", false, false, kIntStart},
        {R"({"n": true})", Kind::Int, "n", false, false, kIntStart},
        {R"({"n": null})", Kind::Int, "n", false, false, kIntStart},
        {R"({"m": 1})", Kind::Int, "n", false, true, kIntStart},
        {R"({"m": 1})", Kind::Int, "n", true, false, kIntStart},
        {R"({"n": 1, "n": 2})", Kind::Int, "n", false, true, 1},
        {R"([{"n": 1}])", Kind::Int, "n", false, false, kIntStart},
        {R"(3)", Kind::Int, "n", false, false, kIntStart},
        // real: any number
        {R"({"x": 2.5})", Kind::Real, "x", true, true, 2.5},
        {R"({"x": 7})", Kind::Real, "x", false, true, 7.0},
        {R"({"x": 18446744073709551615})", Kind::Real, "x", false, true, 18446744073709551615.0},
        {R"({"x": -3})", Kind::Real, "x", false, true, -3.0},
        {R"({"x": "2.5"})", Kind::Real, "x", false, false, kRealStart},
        {R"({})", Kind::Real, "x", false, true, kRealStart},
        {R"({})", Kind::Real, "x", true, false, kRealStart},
        // boolean
        {R"({"b": false})", Kind::Bool, "b", true, true, false},
        {R"({"b": 0})", Kind::Bool, "b", false, false, true},
        {R"({"b": "false"})", Kind::Bool, "b", false, false, true},
        {R"({})", Kind::Bool, "b", false, true, true},
        // text, from UTF-8
        {R"({"t": "Vcc 3.3"})", Kind::Text, "t", true, true, QStringLiteral("Vcc 3.3")},
        {"{\"t\": \"\xC2\xB5s \\u00e9\"}", Kind::Text, "t", false, true, QString::fromUtf8("\xC2\xB5s \xC3\xA9")},
        {R"({"t": ""})", Kind::Text, "t", false, true, QString()},
        {R"({"t": 5})", Kind::Text, "t", false, false, QStringLiteral("start")},
        {R"({})", Kind::Text, "t", true, false, QStringLiteral("start")},
        // enumeration over a name table: exact match only
        {R"({"c": "AC"})", Kind::Enum, "c", true, true, 1},
        {R"({"c": "DC"})", Kind::Enum, "c", false, true, 0},
        {R"({"c": "ac"})", Kind::Enum, "c", false, false, kEnumStart},
        {R"({"c": "ACX"})", Kind::Enum, "c", false, false, kEnumStart},
        {R"({"c": "A"})", Kind::Enum, "c", false, false, kEnumStart},
        {R"({"c": 1})", Kind::Enum, "c", false, false, kEnumStart},
        {R"({})", Kind::Enum, "c", false, true, kEnumStart},
        {R"({})", Kind::Enum, "c", true, false, kEnumStart},
    };
    for (const LookupCase &c : cases) {
        SCOPED_TRACE(c.document);
        rapidjson::Document doc;
        // A row that does not parse ends the whole test, because the look-ups need a usable root;
        // the EXPECT checks below let the remaining rows run.
        ASSERT_TRUE(JsonParseText(c.document, doc));
        bool ok = false;
        const QVariant got = runLookup(doc, c, ok);
        EXPECT_EQ(ok, c.expectOk);
        EXPECT_EQ(got, c.expected);
    }
}
