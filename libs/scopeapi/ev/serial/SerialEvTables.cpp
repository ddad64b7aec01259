/*
 * Decodes one parameter's bounds from a little-endian limit block, computes a slot's standard
 * deviation in integers, and supplies the overview's column titles. The functions keep no state
 * and depend on the caller for a block long enough for its layout.
 */
#include "libs/scopeapi/ev/serial/SerialEvTables.h"

#include <QCoreApplication>
#include <QtEndian>

#include <cmath>

namespace serial_ev {

namespace {

// `which` picks the mask: 0 minimum off, 1 maximum off, 2 enabled. Any width other than 8, 4 or 2
// is read as one byte.
uint64_t MaskAt(const uint8_t *block, const LimitGroupLayout &g, int which)
{
    const uint8_t *p = block + g.masks + which * g.maskBytes;
    switch (g.maskBytes) {
    case 8: return qFromLittleEndian<uint64_t>(p);
    case 4: return qFromLittleEndian<uint32_t>(p);
    case 2: return qFromLittleEndian<uint16_t>(p);
    default: return *p;
    }
}

} // namespace

bool ReadGroupLimit(const uint8_t *block, const LimitGroupLayout &g, int param, uint8_t *minEnabled,
                    uint8_t *maxEnabled, int64_t *minimum, int64_t *maximum)
{
    // Besides guarding the outputs, this keeps the shift below within the mask's width, at most
    // 63.
    if (!block || param < 0 || param >= g.params || param >= 8 * g.maskBytes)
        return false;
    *minEnabled = 1;
    *maxEnabled = 1;
    const uint64_t bit = uint64_t(1) << param;
    // Parameter 3 has its minimum 48 bytes after `first` and its maximum at 56.
    const uint8_t *pair = block + g.first + 16 * param;
    if (MaskAt(block, g, 0) & bit) {
        *minEnabled = 0;
        *minimum = -1;
    } else {
        *minimum = qFromLittleEndian<int64_t>(pair);
    }
    if (MaskAt(block, g, 1) & bit) {
        *maxEnabled = 0;
        *maximum = -1;
    } else {
        *maximum = qFromLittleEndian<int64_t>(pair + 8);
    }
    return (MaskAt(block, g, 2) & bit) != 0;
}

int64_t StdDev(const QList<int64_t> &values, int64_t mean)
{
    if (values.isEmpty())
        return 0;
    // A deviation of two 64-bit values is below 2^64, its square below 2^128; only the sum of
    // many such squares can pass the bound, and stays at it.
    using u128 = unsigned __int128;
    u128 squares = 0;
    for (int64_t x : values) {
        const __int128 d = __int128(x) - mean;
        const u128 m = static_cast<u128>(d < 0 ? -d : d);
        const u128 sq = m * m;
        // An unsigned sum smaller than before has wrapped, so it is pinned at the largest value.
        squares = squares + sq < squares ? ~u128(0) : squares + sq;
    }
    // The division drops its fraction before the root: 1, 2 and 4 about mean 2 give 5 / 3 = 1,
    // hence 1.
    return Truncate(std::sqrt(double(squares / static_cast<u128>(values.size()))));
}

QStringList OverviewHeaders(const char *context)
{
    QStringList out;
    // The order must match columns 0 to 9 of FillOverviewRow.
    for (const char *text : {"Name", "Description", "Limit Min", "Limit Max", "Min", "Mean", "Max",
                             "Standard Deviation", "Count", "Result"})
        out << QCoreApplication::translate(context, text);
    return out;
}

} // namespace serial_ev
