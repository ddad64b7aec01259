// Limit texts read into base units: the specification tables' own examples and the edges of
// the reading (case, blanks, unit words tried in order, whole byte counts, 64-bit values).
#include "common/tables/ev/EvLimitText.h"

#include <gtest/gtest.h>

namespace {

struct LimitCase
{
    const char *text;
    int kind;
    int64_t value;
    bool noLimit;
};

const LimitCase kCases[] = {
    {"X", kEVKindTime, 0, true},
    {"x", kEVKindVoltage, 0, true},
    {" X ", kEVKindFrequency, 0, true},
    {"0 kHz", kEVKindFrequency, 0, false},
    {"5 MHz", kEVKindFrequency, 5000000, false},
    {"1000 kHz", kEVKindFrequency, 1000000, false},
    {"100 kHz", kEVKindFrequency, 100000, false},
    {"3.4 MHz", kEVKindFrequency, 3400000, false},
    {"0.032 MHz", kEVKindFrequency, 32000, false},
    {"3.072 MHz", kEVKindFrequency, 3072000, false},
    {"3.6864 MHz", kEVKindFrequency, 3686400, false},
    {"10 Mbps", kEVKindFrequency, 10000000, false},
    {"25 ms", kEVKindTime, 25000000000LL, false}, // beyond 32 bits
    {"10 ms", kEVKindTime, 10000000000LL, false},
    {"50 us", kEVKindTime, 50000000, false},
    {"0.26 us", kEVKindTime, 260000, false},
    {"3.45 us", kEVKindTime, 3450000, false},
    {"300 ns", kEVKindTime, 300000, false}, // nanoseconds, not seconds
    {"6.55 ns", kEVKindTime, 6550, false},
    {"271 ns", kEVKindTime, 271000, false},
    {"2 s", kEVKindTime, 2000000000000LL, false},
    {"-0.5 V", kEVKindVoltage, -500000, false},
    {"-0.33 V", kEVKindVoltage, -330000, false},
    {"1.35 V", kEVKindVoltage, 1350000, false},
    {"0.8 V", kEVKindVoltage, 800000, false},
    {"-0.18 V", kEVKindVoltage, -180000, false},
    {"250 mV", kEVKindVoltage, 250000, false},
    {"1024 bytes", kEVKindBytes, 1024, false},
    {"12 Byte", kEVKindBytes, 12, false},
    {"-0.5 %", kEVKindPercent, -5, false},
    {"0.5 %", kEVKindPercent, 5, false},
    {"45 %", kEVKindPercent, 450, false},
    {"4.7us", kEVKindTime, 4700000, false},
    {"0.1234 ps", kEVKindTime, 0, false}, // rounded to the nearest base unit
    {"-1.9 ps", kEVKindTime, -2, false},
    {"0.5 ps", kEVKindTime, 1, false},
    {"-0.5 ps", kEVKindTime, -1, false},
    {"1.0005 ns", kEVKindTime, 1001, false},
    {"1.001V", kEVKindVoltage, 1001000, false}, // binary doubles would give 1,000,999
    {"1000", kEVKindTime, 1000, false},   // no unit word: the base unit
    {"kHz", kEVKindFrequency, 0, false},  // no number
    {"99999999999999999999999 s", kEVKindTime, INT64_MAX, false},
};

TEST(EvLimitText, TheTablesTextsReadInBaseUnits)
{
    for (const LimitCase &c : kCases) {
        bool noLimit = !c.noLimit;
        EXPECT_EQ(ParseEVLimit(QString::fromLatin1(c.text), c.kind, &noLimit), c.value) << c.text;
        EXPECT_EQ(noLimit, c.noLimit) << c.text;
    }
}

} // namespace
