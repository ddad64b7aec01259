/*
 * Checks that number formatting and parsing keep the "." when LC_NUMERIC names a locale with a
 * decimal comma. The test switches the locale through a scoped object, confirms with snprintf that
 * the comma is in force, then compares texts and parsed values.
 */
#include "core/format/TimeFormat.h"
#include "core/format/UnitFormat.h"
#include "common/text/ValueParse.h"

#include "TextCases.h"
#include "testing/RequireOrSkip.h"

#include <clocale>
#include <cstdio>
#include <string>

namespace {

// Switches LC_NUMERIC for one test and restores the previous setting.
class NumericLocale
{
public:
    explicit NumericLocale(const char *name)
        : previous_(std::setlocale(LC_NUMERIC, nullptr))
        , active_(std::setlocale(LC_NUMERIC, name) != nullptr)
    {
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    bool active() const { return active_; }

private:
    // Must stay declared before active_: members are initialised in declaration order, so the old
    // name is saved before the switch. It is a copy because a later setlocale may overwrite the
    // returned text.
    std::string previous_;
    bool active_;
};

} // namespace

TEST(CLocaleNumbers, DecimalPointStaysUnderAGermanLocale)
{
    NumericLocale german("de_DE.UTF-8");
    JX_REQUIRE_OR_SKIP(german.active(), "de_DE.UTF-8 is not installed");
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale does not use a decimal comma";

    ExpectTextCases({
        TEXT_CASE(FormatVoltage(1500, 0), "1.5mV"),
        TEXT_CASE(FormatByteSize(1536), "1.5KB"),
        TEXT_CASE(FormatPercent(0.123), "12.3%"),
        TEXT_CASE(FormatSecondsFromPs(1500, true), "0.000000001500 S"),
        TEXT_CASE(FormatTimeValue(1500, 3, false), "1.500ns"),
    });
    EXPECT_DOUBLE_EQ(ParseValueWithPrefix("2.5M"), 2500000.0);
    // Reading stops at the comma and keeps the 0; following the locale would give 0.5.
    EXPECT_DOUBLE_EQ(ParseValueWithPrefix("0,5"), 0.0);
}
