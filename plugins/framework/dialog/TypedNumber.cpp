/*
 * Reads the leading decimal number of a trimmed text in one pass, so "-12 ms" gives -12 and "ms"
 * gives 0.
 */
#include "plugins/framework/dialog/TypedNumber.h"

int64_t TypedNumber(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    int64_t value = 0;
    // Far past any setting's range, and never near overflow.
    for (; i < t.size() && t[i].isDigit() && value < (int64_t(1) << 40); ++i)
        value = value * 10 + (t[i].unicode() - '0');
    return negative ? -value : value;
}
