#pragma once
// Value texts of the oscilloscope program: a number, a blank and an SI prefix, then the unit
// ("1.5 MHz", "-500 ns"), and the readers of numbers typed with a prefix letter. The analyser's
// formatters of the same names (core/format) follow the analyser's own rules.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <limits>

namespace dso {

constexpr double kNoMinimum = std::numeric_limits<double>::lowest();
constexpr double kNoMaximum = std::numeric_limits<double>::max();

// x in the unit of prefix startIndex (0 ps, 2 micro, 4 plain), scaled up by 1000s; values below 1
// are never scaled down. "< min" below minimum; `maximum` is not used.
QString FormatSIValue(double x, int startIndex, int decimals, bool trim, double minimum = kNoMinimum,
                      double maximum = kNoMaximum);
// As FormatSIValue, with "> max" above maximum and scaling that stops at prefix maxIndex.
QString FormatSIValueRanged(double x, int decimals, int startIndex, int maxIndex, bool trim,
                            double minimum = kNoMinimum, double maximum = kNoMaximum);
QString FormatFreqValue(double hz, int decimals, double minimum);
QString FormatTimeValue(double ps, int decimals, bool trim);
// The analysis library's name for the time text (its decode report's time column): the same
// text, without an upper limit or a highest prefix, as FormatSIValue gives.
inline QString FormatSITime(double ps, int decimals, bool trim) { return FormatTimeValue(ps, decimals, trim); }
QString FormatRecordLength(double samples, int decimals, int startIndex, int maxIndex);
QString FormatSampleRate(double perSecond, int decimals, int startIndex, int maxIndex, double minimum);
// Microvolts (microamperes) rounded to a multiple of step, up to three decimals in uV, mV, V, kV;
// a voltage of 0 reads "0 V", a current of 0 "0 uA"; the blank only when spaced.
QString FormatVoltage(double microvolts, int64_t step, bool spaced);
QString FormatCurrent(double microamperes, int64_t step, bool spaced);
// mV/A: "uV/A" below 1, else mV/A, V/A, kV/A, no blank.
QString FormatProbeSensitivity(double millivoltsPerAmpere);
// Millihertz: "1.5MHz", "0Hz" for 0 or less.
QString FormatHertz(int64_t millihertz, int decimals);
// Bytes in KB, MB, GB, TB by 1000s: "1.50 KB", "< 1 KB" below 1000.
QString FormatByteSize(double bytes, int decimals);
// 0 "bps", 1 "S/s", 2 "Hz", 3 "s", 4 "pts", 5 "s", 6 "A", else empty.
QString UnitText(int type);

// The leading number in the unit of prefix baseIndex, scaled by the first prefix at or above
// baseIndex found anywhere in the text (without regard to case; "u" reads as micro).
double ParseSIValue(const QString &text, int baseIndex);
inline double ParsePicoValue(const QString &text) { return ParseSIValue(text, 0); }
inline double ParseMicroValue(const QString &text) { return ParseSIValue(text, 2); }
inline double ParseUnitValue(const QString &text) { return ParseSIValue(text, 4); }
// "10KB" -> 80000, "10Kb" -> 10000; 0 without a b or B at the end.
int64_t ParseBitRate(const QString &text);
// A memory size by the same rule, the record-length entry's reading: "10 Kb" 10000 bits, "10 KB"
// 80000 (bytes count eight), 0 for a text that does not end in "b" or "B" and for a bare "10 B".
inline int64_t ParseMemorySize(const QString &text) { return ParseBitRate(text); }
int FindFirstOf(const QString &text, const QByteArray &characters, int start);

} // namespace dso
