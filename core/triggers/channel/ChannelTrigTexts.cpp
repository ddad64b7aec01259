#include "core/triggers/channel/ChannelTrigTexts.h"

#include <cmath>
#include <limits>

int ClampTimeUnit(int unit) { return unit >= 1 && unit <= 4 ? unit : 1; }

QString TimeUnitName(int unit)
{
    static const char *const names[] = {"ps", "ns", "us", "ms", "s"};
    return QString::fromLatin1(names[ClampTimeUnit(unit)]);
}

int64_t TimeUnitFactorNs(int unit)
{
    int64_t f = 1;
    for (int i = 1; i < ClampTimeUnit(unit); ++i)
        f *= 1000;
    return f;
}

int64_t ReadHexValueText(const QString &text)
{
    QString digits = text.trimmed();
    if (digits.endsWith(QLatin1Char('h')) || digits.endsWith(QLatin1Char('H')))
        digits.chop(1);
    bool ok = false;
    const qulonglong v = digits.toULongLong(&ok, 16);
    // toULongLong refuses signs and texts beyond 64 bits; more than 32 bits is held at 32.
    if (!ok) {
        bool wide = !digits.isEmpty();
        for (QChar c : digits)
            wide = wide && QStringLiteral("0123456789abcdefABCDEF").contains(c);
        return wide ? int64_t(int32_t(0xFFFFFFFFu)) : 0;
    }
    return int64_t(int32_t(uint32_t(std::min<qulonglong>(v, 0xFFFFFFFFu))));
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
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return int64_t(value);
}
