/*
 * Converts dialog numbers and names to bounded values, replacing unusable input with a default or
 * the nearest limit instead of reporting an error.
 */
#include "core/triggers/channel/ChannelTrigTexts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

int ClampTimeUnit(int unit) { return unit >= 1 && unit <= 4 ? unit : 1; }

QString TimeUnitName(int unit)
{
    static const char *const names[] = {"ps", "ns", "us", "ms", "s"};
    return QString::fromLatin1(names[ClampTimeUnit(unit)]);
}

int64_t TimeUnitFactorNs(int unit)
{
    // Unit 3 multiplies twice and gives 1,000,000.
    int64_t f = 1;
    for (int i = 1; i < ClampTimeUnit(unit); ++i)
        f *= 1000;
    return f;
}

int64_t ReadHexValueText(const QString &text)
{
    QString digits = text.trimmed().toLower();
    if (digits.endsWith(QLatin1Char('h')))
        digits.chop(1);
    if (digits.isEmpty())
        return 0;
    uint64_t v = 0;
    for (QChar ch : digits) {
        const int d = QStringLiteral("0123456789abcdef").indexOf(ch);
        if (d < 0)
            return 0;
        // Capping inside the loop keeps v below 2^31 before the next shift, so even a very long
        // text cannot overflow 64 bits.
        v = std::min<uint64_t>((v << 4) | uint64_t(d), 0x7FFFFFFF);
    }
    return int64_t(v);
}

int64_t LabelValueLimit(int width)
{
    if (width <= 0)
        return 0;
    if (width >= 63)
        return std::numeric_limits<int64_t>::max();
    return (int64_t(1) << width) - 1;
}

int64_t ClampToInt64(double value)
{
    if (!std::isfinite(value))
        return 0;
    // This literal rounds to 2^63 as a double, so >= also catches the first value that no longer
    // fits.
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return int64_t(value);
}

void WriteLabelName(char (&out)[32], const QString &name)
{
    std::memset(out, 0, sizeof out);
    const QByteArray utf8 = name.toUtf8();
    int n = std::min(utf8.size(), int(sizeof out) - 1);
    // If the first byte left out is a continuation byte, the cut would split a character. With 30
    // ASCII letters and a two-byte character, n goes from 31 to 30.
    while (n > 0 && n < utf8.size() && (uint8_t(utf8[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(out, utf8.constData(), size_t(n));
}
