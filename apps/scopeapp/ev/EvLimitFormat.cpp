/*
 * Splits, checks and writes limit texts such as 2.5 MHz. ParseEVUnit takes off the unit word and
 * gives its exponent, the number of factors of 1000 above the base unit; EVLimitRangeCheck scales
 * the number by it and compares the result with the kind's bounds. EVLimitTextValid chains the two
 * for a whole text, while FormatEVLimit goes from value to text, using unit words that ParseEVUnit
 * knows.
 */
#include "apps/scopeapp/ev/EvLimitFormat.h"

#include <cmath>
#include <cstdlib>

namespace {

struct UnitWord
{
    const char *word;
    int exponent;
};

// ParseEVUnit takes the first word that fits the end of the text, so a word that ends another one
// has to stand after it. With s ahead of ms, 5ms would give the number 5m, which the range check
// refuses.
const UnitWord kFrequency[] = {{"Gbps", 3}, {"Mbps", 2}, {"Kbps", 1}, {"bps", 0},
                               {"GHz", 3},  {"MHz", 2},  {"KHz", 1},  {"Hz", 0}};
const UnitWord kVoltage[] = {{"KV", 3}, {"mV", 1}, {"uV", 0}, {"V", 2}};
const UnitWord kTime[] = {{"ms", 3}, {"us", 2}, {"ns", 1}, {"ps", 0}, {"s", 4}};
const UnitWord kBytes[] = {{"Byte", 0}, {"Bytes", 0}};
const UnitWord kPercent[] = {{"%", 0}};

struct WordList
{
    const UnitWord *words;
    int count;
};

// The counts are written by hand and have to match the arrays. An unknown kind gets an empty list,
// so ParseEVUnit finds no unit word for it and returns -1.
WordList wordsOf(int unitType)
{
    switch (unitType) {
    case kEVKindFrequency:
        return {kFrequency, 8};
    case kEVKindVoltage:
        return {kVoltage, 4};
    case kEVKindTime:
        return {kTime, 5};
    case kEVKindBytes:
        return {kBytes, 2};
    case kEVKindPercent:
        return {kPercent, 1};
    default:
        return {nullptr, 0};
    }
}

QString gText(double x, int precision)
{
    QString text = QString::number(x, 'g', precision);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString compact(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    out.remove(QLatin1Char('\t'));
    return out;
}

} // namespace

int ParseEVUnit(const QString &text, int unitType, QString *number)
{
    const WordList list = wordsOf(unitType);
    for (int i = 0; i < list.count; ++i) {
        const QLatin1String word(list.words[i].word);
        const Qt::CaseSensitivity cs = unitType == kEVKindPercent ? Qt::CaseSensitive : Qt::CaseInsensitive;
        if (text.endsWith(word, cs)) {
            if (number)
                *number = text.left(text.size() - word.size());
            return list.words[i].exponent;
        }
    }
    if (number)
        *number = text;
    return -1;
}

int64_t EVLimitLowerBound(int unitType)
{
    switch (unitType) {
    case kEVKindVoltage:
    case kEVKindTime:
        return -1000000000000LL;
    case kEVKindPercent:
        return -1000;
    default:
        return 0;
    }
}

// In base units the top is 500 MHz for frequency; 1000000000000 is 1 s for time in ps and 1000 KV
// for voltage in uV.
int64_t EVLimitUpperBound(int unitType)
{
    switch (unitType) {
    case kEVKindFrequency:
        return 500000000;
    case kEVKindPercent:
        return 1000;
    default:
        return 1000000000000LL;
    }
}

bool EVLimitRangeCheck(const QString &number, int64_t lower, int64_t upper, int exponent, int unitType)
{
    bool point = false;
    for (int i = 0; i < number.size(); ++i) {
        const QChar c = number[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            continue;
        // A byte count may hold digits only, so a point or a minus is refused here.
        if (unitType == kEVKindBytes)
            return false;
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (c == QLatin1Char('-') && i == 0)
            continue;
        return false;
    }
    if (unitType == kEVKindBytes) {
        // Whole numbers only; too many digits for 64 bits is out of range.
        bool ok = true;
        // toULongLong reports failure on an empty text, so a bare unit word is taken as 0 without
        // calling it.
        const qulonglong n = number.isEmpty() ? 0 : number.toULongLong(&ok);
        return ok && n <= qulonglong(upper) && (lower <= 0 || n >= qulonglong(lower));
    }
    // Scaled in extended precision and truncated; percent is compared as typed.
    // QString::toDouble reads in the C locale whatever the desktop's; a lone "-" or "." is 0.
    const long double x = number.toDouble();
    // 0.5 GHz is multiplied three times to 500000000, which equals the upper bound and passes; 0.6
    // GHz does not.
    long double scaled = x;
    for (int e = 0; e < exponent; ++e)
        scaled *= 1000;
    scaled = std::trunc(scaled);
    return scaled >= (long double)lower && scaled <= (long double)upper;
}

bool EVLimitTextValid(const QString &text, int unitType)
{
    const QString t = compact(text);
    if (t.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0)
        return true;
    QString number;
    const int exponent = ParseEVUnit(t, unitType, &number);
    if (exponent < 0)
        return false;
    return EVLimitRangeCheck(number, EVLimitLowerBound(unitType), EVLimitUpperBound(unitType), exponent, unitType);
}

QString FormatEVLimit(int64_t value, int unitType, int precision)
{
    static const char *const kFreq[] = {"Hz", "KHz", "MHz", "GHz"};
    static const char *const kVolt[] = {"uV", "mV", "V", "KV"};
    static const char *const kTimes[] = {"ps", "ns", "us", "ms", "s"};
    const char *const *units = nullptr;
    int unitCount = 0;
    const char *zero = nullptr;
    switch (unitType) {
    case kEVKindFrequency:
        units = kFreq, unitCount = 4, zero = "0 Hz";
        break;
    case kEVKindVoltage:
        units = kVolt, unitCount = 4, zero = "0 V";
        break;
    case kEVKindTime:
        units = kTimes, unitCount = 5, zero = "0 us";
        break;
    case kEVKindBytes:
        return QString::number(qulonglong(value)) + (qulonglong(value) > 1 ? QLatin1String(" bytes") : QLatin1String(" byte"));
    // Percent values are held in tenths: 55 gives 5.5 %.
    case kEVKindPercent:
        return gText(double(value) / 10.0, 2) + QLatin1String(" %");
    default:
        return QString();
    }
    double x = double(value);
    // In the loop below zero would stay in the smallest unit and read 0 uV or 0 ps, so each kind
    // names its own text.
    if (x == 0)
        return QLatin1String(zero);
    // The unit moves up with each division: 2500000 Hz becomes 2500 KHz, then 2.5 MHz.
    int unit = 0;
    // Beyond the largest unit the number stays in it ("1000 KV").
    while (std::fabs(x) >= 1000 && unit + 1 < unitCount) {
        x /= 1000;
        ++unit;
    }
    return gText(x, precision) + QLatin1Char(' ') + QLatin1String(units[unit]);
}
