// What the serial-bus EV tests' settings and result tables share: a group of a per-bus limit block
// (limit pairs of 16 bytes with three masks), and the statistics of a slot (values truncated to
// 64 bits at the bounds, deviations squared in 128 bits).
#pragma once

#include "common/scope/ScopeArithmetic.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <cstring>

namespace serial_ev {

// One group of a limit block: the offset of parameter 0's minimum (its maximum 8 bytes on, the
// next parameter 16 bytes on), the offset of the three masks (minimum off, maximum off, enabled,
// `maskBytes` apart and wide, bit p for parameter p) and the group's parameter count.
struct LimitGroupLayout
{
    int first;
    int masks;
    int maskBytes; // 1, 2, 4 or 8
    int params;
};

// Parameter `param`'s limits: a bound whose off bit is set is switched off (enable 0, value -1),
// the others are read. True when the enabled bit is set; false for a parameter outside the group
// (nothing written then).
bool ReadGroupLimit(const uint8_t *block, const LimitGroupLayout &group, int param, uint8_t *minEnabled,
                    uint8_t *maxEnabled, int64_t *minimum, int64_t *maximum);

// A value truncated toward zero to 64 bits; values beyond the range (a restored blob may hold any
// double) give the nearest bound, not a number 0.
inline int64_t Truncate(double value) { return jx::scope::TruncToI64(value); }
// The square root of the mean of the squared deviations from `mean`, truncated; the squares are
// summed in 128 bits, so that no spread overflows. 0 for no values.
int64_t StdDev(const QList<int64_t> &values, int64_t mean);

// A limit record's 80 bus bytes read as, or written from, the record a bus lays them out with.
template <typename T>
T BusBytesAs(const uint8_t *busBytes)
{
    static_assert(sizeof(T) == 80, "a bus's limit-record description fills the 80 bytes");
    T out;
    std::memcpy(static_cast<void *>(&out), busBytes, sizeof out);
    return out;
}
template <typename T>
void PutBusBytes(uint8_t *busBytes, const T &in)
{
    static_assert(sizeof(T) == 80, "a bus's limit-record description fills the 80 bytes");
    std::memcpy(busBytes, &in, sizeof in);
}

// The ten column titles of an overview table.
QStringList OverviewHeaders(const char *context);

} // namespace serial_ev
