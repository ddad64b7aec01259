#pragma once
// The fields of each LPC cycle type in bus order, as the condition editor shows them: per row
// the field name, its LCLK count, how it is entered, and which value/mask pair of the condition
// it fills. Rows without a name are unused.

#include <QStringList>

namespace jx::triggers::lpc {

constexpr int kCycleTypeCount = 17;
constexpr int kLayoutRows = 8;
// A row's clock count that follows the data size chosen in the SIZE or MSIZE row.
constexpr int kClocksBySize = -1;
constexpr int kClocksByMSize = -2;

enum class RowKind { Fixed, Entry, Channel, Size, MSize, Data };
enum class RowMember { None, Start, CtDir, Address, Size, Sync, Data };
namespace rowflag {
constexpr unsigned kAddress = 1u << 0;   // carries the address-comparison button
constexpr unsigned kBinary = 1u << 1;    // the entry's text is binary
constexpr unsigned kNoData = 1u << 2;    // no data offset and no data bytes for the cycle
} // namespace rowflag

struct CycleRow
{
    const char *name = nullptr;
    int clocks = 0;
    RowKind kind = RowKind::Fixed;
    unsigned flags = 0;
    RowMember member = RowMember::None;
    const char *defaultText = nullptr;
};

struct CycleLayout
{
    CycleRow rows[kLayoutRows];
};

// The layout of a cycle type 0 to 16.
const CycleLayout &CycleLayoutOf(int cycleType);
// The cycle types' names in code order ("Start of Frame", "I/O Read", ...).
QStringList CycleTypeNames();

} // namespace jx::triggers::lpc
