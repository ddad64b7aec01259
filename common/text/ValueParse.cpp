/*
 * Reads user-typed quantities by taking the leading number through LeadingNumber and looking for
 * the unit separately in the text. Bit quantities are computed in 64-bit integers that saturate
 * instead of wrapping.
 */
#include "common/text/ValueParse.h"

#include "common/text/NumberText.h"
#include "common/text/WholePart.h"


namespace {

int64_t saturatingProduct(int64_t a, int64_t b)
{
    int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product))
        return product;
    // An overflowing product has two nonzero factors, so their signs alone decide which limit
    // applies.
    return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
}

} // namespace

double ParseValueWithPrefix(const QString &text)
{
    const double value = LeadingNumber(text);
    const QString upper = text.toUpper();
    if (upper.contains(QLatin1Char('K')))
        return value * 1000.0;
    if (upper.contains(QLatin1Char('M')))
        return value * 1000000.0;
    if (upper.contains(QLatin1Char('G')))
        return value * 1000000000.0;
    return value;
}

int64_t ParseBitQuantity(const QString &text)
{
    if (!text.endsWith(QLatin1Char('b')) && !text.endsWith(QLatin1Char('B')))
        return 0;
    const QString upper = text.toUpper();
    // Stays 0 for an unknown unit, which makes the final product 0 as well.
    int64_t multiplier = 0;
    if (upper.endsWith(QLatin1String("KB")))
        multiplier = 1000;
    else if (upper.endsWith(QLatin1String("MB")))
        multiplier = 1000000;
    else if (upper.endsWith(QLatin1String("GB")))
        multiplier = 1000000000;
    // Tested on the original text, because upper no longer tells b from B.
    if (text.endsWith(QLatin1Char('B')))
        multiplier *= 8; // bytes
    return saturatingProduct(WholePart64(LeadingNumber(text)), multiplier);
}

int FindAnyChar(const QString &text, const QByteArray &set, int start)
{
    // Latin-1 has one byte per QChar, so an index here is also a position in text.
    const QByteArray latin1 = text.toLatin1();
    if (set.isEmpty())
        return -1;
    for (int i = start < 0 ? 0 : start; i < latin1.size(); ++i) {
        if (set.contains(latin1.at(i)))
            return i;
    }
    return -1;
}
