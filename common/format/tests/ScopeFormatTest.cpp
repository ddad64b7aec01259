// The oscilloscope's value texts exactly, trailing blanks included, and the readers of typed
// values; again under a decimal-comma locale.
#include "common/format/ScopeFormat.h"
#include "testing/RequireOrSkip.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>

namespace {

using namespace dso;

struct TextCase
{
    const char *call;
    std::function<QString()> format;
    const char *want;
};

const TextCase kTexts[] = {
    {"FormatFreqValue(1500000, 3, 0)", [] { return FormatFreqValue(1500000, 3, 0); }, "1.5 MHz"},
    {"FormatFreqValue(5, 3, 10)", [] { return FormatFreqValue(5, 3, 10); }, "< 10 Hz"},
    {"FormatTimeValue(-500000, 0, trim)", [] { return FormatTimeValue(-500000, 0, true); }, "-500 ns"},
    {"FormatTimeValue(0, 2, trim)", [] { return FormatTimeValue(0, 2, true); }, "0 s"},
    {"FormatTimeValue(1500, 3, trim)", [] { return FormatTimeValue(1500, 3, true); }, "1.5 ns"},
    {"FormatSIValue(0.9996, 4, 3, trim)", [] { return FormatSIValue(0.9996, 4, 3, true); }, "1 "},
    {"FormatSIValue(-0.5, 4, 3, trim)", [] { return FormatSIValue(-0.5, 4, 3, true); }, "-0.5 "},
    {"FormatSIValue(1.95, 4, 1, no trim)", [] { return FormatSIValue(1.95, 4, 1, false); }, "2.0 "},
    {"FormatSIValue(2e18, 4, 0)", [] { return FormatSIValue(2e18, 4, 0, true); }, "2000000 T"},
    {"FormatSIValue(-1999.9996, 4, 3)", [] { return FormatSIValue(-1999.9996, 4, 3, false); }, "-2.000 k"},
    {"FormatRecordLength(10000, 0, 4, 5)", [] { return FormatRecordLength(10000, 0, 4, 5); }, "10 kS"},
    {"FormatRecordLength(10000, 0, 4, 4)", [] { return FormatRecordLength(10000, 0, 4, 4); }, "10000 S"},
    {"FormatSampleRate(2.5e9, 2, 4, 7, 0)", [] { return FormatSampleRate(2.5e9, 2, 4, 7, 0); }, "2.5 GS/s"},
    {"FormatSIValueRanged above", [] { return FormatSIValueRanged(5e6, 1, 4, 8, true, 0, 1e6); }, "> 1 M"},
    {"FormatVoltage(0, 0, spaced)", [] { return FormatVoltage(0, 0, true); }, "0 V"},
    {"FormatVoltage(1234567, 0)", [] { return FormatVoltage(1234567, 0, false); }, "1.235V"},
    {"FormatVoltage(1260, 500, spaced)", [] { return FormatVoltage(1260, 500, true); }, "1.5 mV"},
    {"FormatVoltage(-1260, 500, spaced)", [] { return FormatVoltage(-1260, 500, true); }, "-1.5 mV"},
    {"FormatVoltage(3e9, 1000, spaced)", [] { return FormatVoltage(3000000000.0, 1000, true); }, "3 kV"},
    {"FormatCurrent(0, 0)", [] { return FormatCurrent(0, 0, false); }, "0uA"},
    {"FormatCurrent(5e9, 1000, spaced)", [] { return FormatCurrent(5000000000.0, 1000, true); }, "5 kA"},
    {"FormatProbeSensitivity(0.5)", [] { return FormatProbeSensitivity(0.5); }, "500uV/A"},
    {"FormatProbeSensitivity(2500)", [] { return FormatProbeSensitivity(2500); }, "2.5V/A"},
    {"FormatHertz(999, 2)", [] { return FormatHertz(999, 2); }, "999mHz"},
    {"FormatHertz(1500, 2)", [] { return FormatHertz(1500, 2); }, "1.5Hz"},
    {"FormatHertz(0, 2)", [] { return FormatHertz(0, 2); }, "0Hz"},
    {"FormatHertz(1.5e9, 2)", [] { return FormatHertz(1500000000, 2); }, "1.5MHz"},
    {"FormatByteSize(999, 2)", [] { return FormatByteSize(999, 2); }, "< 1 KB"},
    {"FormatByteSize(1500, 2)", [] { return FormatByteSize(1500, 2); }, "1.50 KB"},
    {"FormatByteSize(1999999, 2)", [] { return FormatByteSize(1999999, 2); }, "2 MB"},
    {"FormatByteSize(3000, 2)", [] { return FormatByteSize(3000, 2); }, "3 KB"},
    {"UnitText(1)", [] { return UnitText(1); }, "S/s"},
    {"UnitText(4)", [] { return UnitText(4); }, "pts"},
    {"UnitText(7)", [] { return UnitText(7); }, ""},
};

struct ParseCase
{
    const char *call;
    std::function<double()> parse;
    double want;
};

const ParseCase kParses[] = {
    {"ParseUnitValue(2.5k)", [] { return ParseUnitValue("2.5k"); }, 2500},
    {"ParseMicroValue(3 mV)", [] { return ParseMicroValue("3 mV"); }, 3000},
    {"ParsePicoValue(10 s)", [] { return ParsePicoValue("10 s"); }, 1e13},
    {"ParseUnitValue(5 ms): mega", [] { return ParseUnitValue("5 ms"); }, 5000000},
    {"ParsePicoValue(3 us)", [] { return ParsePicoValue("3 us"); }, 3e6},
    {"ParsePicoValue(3 \u03bcs)", [] { return ParsePicoValue(QString::fromUtf8("3 \u03bcs")); }, 3e6},
    {"ParseSIValue(1.5 pts, 4): tera", [] { return ParseSIValue("1.5 pts", 4); }, 1.5e12},
    {"ParseUnitValue(abc)", [] { return ParseUnitValue("x"); }, 0},
    {"ParseBitRate(10KB)", [] { return double(ParseBitRate("10KB")); }, 80000},
    {"ParseBitRate(10Kb)", [] { return double(ParseBitRate("10Kb")); }, 10000},
    {"ParseBitRate(100)", [] { return double(ParseBitRate("100")); }, 0},
    {"FindFirstOf(12.5e3, eE, 0)", [] { return double(FindFirstOf("12.5e3", "eE", 0)); }, 4},
    {"FindFirstOf(12.5e3, eE, 5)", [] { return double(FindFirstOf("12.5e3", "eE", 5)); }, -1},
};

void checkAll()
{
    for (const TextCase &c : kTexts)
        EXPECT_EQ(c.format().toStdString(), std::string(c.want)) << c.call;
    for (const ParseCase &c : kParses)
        EXPECT_DOUBLE_EQ(c.parse(), c.want) << c.call;
}

TEST(ScopeValueTexts, EdgeCasesExactly) { checkAll(); }

TEST(ScopeValueTexts, SameUnderADecimalCommaLocale)
{
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const bool active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    JX_REQUIRE_OR_SKIP(active, "de_DE.UTF-8 is not installed");
    checkAll();
    std::setlocale(LC_NUMERIC, previous.c_str());
}

} // namespace
