/*
 * Converts between limit rows and a raw byte block whose layout is given by the offsets in
 * EVLimitSlot. Loading builds a row with EVRowFromSlot and, once the table has its rows,
 * EVKeepStoredLimits places the exact values behind the rounded texts. Storing goes through
 * EVSlotFromTableRow, which sets bits but never clears them.
 */
#include "apps/scopeapp/ev/EvLimitSlots.h"

#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/EvLimitFormat.h"

#include <cstring>

namespace {

uint64_t bitSet(const uint8_t *block, int offset, int bytes)
{
    uint64_t v = 0;
    std::memcpy(&v, block + offset, size_t(bytes));
    return v;
}

// Copied with memcpy because an offset into a byte block need not be aligned for an int64_t.
int64_t limitAt(const uint8_t *block, int offset)
{
    int64_t v;
    std::memcpy(&v, block + offset, sizeof v);
    return v;
}

void putLimit(uint8_t *block, int offset, int64_t v)
{
    std::memcpy(block + offset, &v, sizeof v);
}

} // namespace

bool EVSlotBit(const uint8_t *block, int offset, int bytes, int bit)
{
    return bitSet(block, offset, bytes) >> bit & 1;
}

// Adds one bit and keeps the others: bit 3 in a one-byte set holding 0x01 gives 0x09.
void EVSetSlotBit(uint8_t *block, int offset, int bytes, int bit)
{
    const uint64_t v = bitSet(block, offset, bytes) | uint64_t(1) << bit;
    std::memcpy(block + offset, &v, size_t(bytes));
}

// row.iValueKind must be set beforehand, as it decides how both limits are formatted. The maximum
// lies 8 bytes after the minimum.
void EVRowFromSlot(EV_PARAM_SPEC &row, const uint8_t *block, const EVLimitSlot &s)
{
    row.bEnable = EVSlotBit(block, s.enabled, s.setBytes, s.bit);
    row.strMin = EVSlotBit(block, s.noMin, s.setBytes, s.bit) ? QStringLiteral("X")
                                                               : FormatEVLimit(limitAt(block, s.pair), row.iValueKind, 3);
    row.strMax = EVSlotBit(block, s.noMax, s.setBytes, s.bit)
                     ? QStringLiteral("X")
                     : FormatEVLimit(limitAt(block, s.pair + 8), row.iValueKind, 3);
}

void EVKeepStoredLimits(EVTable &table, int t, const uint8_t *block, const EVLimitSlot &s)
{
    table.setStoredLimits(t, limitAt(block, s.pair), EVSlotBit(block, s.noMin, s.setBytes, s.bit),
                          limitAt(block, s.pair + 8), EVSlotBit(block, s.noMax, s.setBytes, s.bit));
}

void EVSlotFromTableRow(uint8_t *block, const EVLimitSlot &s, const EVTable &table, int t)
{
    bool noMin = false, noMax = false;
    // The pair is written even for a side without a limit; the bit set below marks that side as
    // unlimited.
    putLimit(block, s.pair, table.minimum(t, &noMin));
    putLimit(block, s.pair + 8, table.maximum(t, &noMax));
    if (noMin)
        EVSetSlotBit(block, s.noMin, s.setBytes, s.bit);
    if (noMax)
        EVSetSlotBit(block, s.noMax, s.setBytes, s.bit);
    if (table.isItemEnabled(t))
        EVSetSlotBit(block, s.enabled, s.setBytes, s.bit);
}

void EVSetDefaultTexts(EVTable &table, const QList<EV_PARAM_SPEC> &rows)
{
    const QList<uint16_t> source = table.sourceRows();
    for (int t = 0; t < source.size(); ++t) {
        table.setMinimumText(t, rows.at(source[t]).strMin);
        table.setMaximumText(t, rows.at(source[t]).strMax);
    }
}
