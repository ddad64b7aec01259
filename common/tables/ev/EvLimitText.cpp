#include "common/tables/ev/EvLimitText.h"

#include <limits>

namespace {

struct UnitWord
{
    const char *word;
    int power; // of 1000
};

const UnitWord kFrequencyWords[] = {{"Gbps", 3}, {"Mbps", 2}, {"Kbps", 1}, {"bps", 0},
                                    {"GHz", 3},  {"MHz", 2},  {"KHz", 1},  {"Hz", 0}};
const UnitWord kVoltageWords[] = {{"KV", 3}, {"mV", 1}, {"uV", 0}, {"V", 2}};
const UnitWord kTimeWords[] = {{"ms", 3}, {"us", 2}, {"ns", 1}, {"ps", 0}, {"s", 4}};
// "1024 bytes" ends in "Bytes", not in "Byte".
const UnitWord kByteWords[] = {{"Bytes", 0}, {"Byte", 0}};
const UnitWord kPercentWords[] = {{"%", 0}};

template <size_t N> int cutUnit(QString &text, const UnitWord (&words)[N])
{
    for (const UnitWord &w : words) {
        const QLatin1String word(w.word);
        if (text.endsWith(word, Qt::CaseInsensitive)) {
            text.chop(word.size());
            return w.power;
        }
    }
    return 0;
}

int64_t saturate(__int128 value)
{
    if (value > std::numeric_limits<int64_t>::max())
        return std::numeric_limits<int64_t>::max();
    if (value < std::numeric_limits<int64_t>::min())
        return std::numeric_limits<int64_t>::min();
    return int64_t(value);
}

// The leading decimal number of text times multiplier, rounded to the nearest integer, in exact
// integer arithmetic: binary fractions would turn "3.45 us" into 3,449,999 ps and "1.001V" into
// 1,000,999 uV. With wholeOnly the fraction is dropped. Digits past the 13th after the point
// cannot move the rounded result for multipliers up to 10^12, so they are not read.
int64_t scaledNumber(const QString &text, __int128 multiplier, bool wholeOnly)
{
    constexpr __int128 kMantissaCap = __int128(10000000000000000LL) * 1000000000; // 10^25
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    __int128 mantissa = 0;
    __int128 scale = 1;
    bool digits = false;
    bool overflow = false;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        digits = true;
        if (mantissa < kMantissaCap)
            mantissa = mantissa * 10 + (text[i].unicode() - '0');
        else
            overflow = true;
    }
    if (!wholeOnly && i < text.size() && text[i] == QLatin1Char('.')) {
        int fractionDigits = 0;
        for (++i; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
            digits = true;
            if (fractionDigits < 13 && !overflow) {
                mantissa = mantissa * 10 + (text[i].unicode() - '0');
                scale *= 10;
                ++fractionDigits;
            }
        }
    }
    if (!digits)
        return 0;
    if (overflow)
        return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    // Rounded to the nearest base unit, half away from zero, so a text with more decimals than
    // the base unit holds reads as the nearest value.
    const __int128 value = (mantissa * multiplier + scale / 2) / scale;
    return saturate(negative ? -value : value);
}

} // namespace

int64_t ParseEVLimit(const QString &text, int valueKind, bool *noLimit)
{
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    compact.remove(QLatin1Char('\t'));
    const bool none = compact.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0;
    if (noLimit)
        *noLimit = none;
    if (none)
        return 0;

    __int128 multiplier = 1;
    bool wholeOnly = false;
    int power = 0;
    switch (valueKind) {
    case kEVKindFrequency:
        power = cutUnit(compact, kFrequencyWords);
        break;
    case kEVKindVoltage:
        power = cutUnit(compact, kVoltageWords);
        break;
    case kEVKindTime:
        power = cutUnit(compact, kTimeWords);
        break;
    case kEVKindBytes:
        cutUnit(compact, kByteWords);
        wholeOnly = true;
        break;
    case kEVKindPercent:
        cutUnit(compact, kPercentWords);
        multiplier = 10;
        break;
    default:
        break;
    }
    for (int p = 0; p < power; ++p)
        multiplier *= 1000;
    return scaledNumber(compact, multiplier, wholeOnly);
}
