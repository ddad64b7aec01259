// The limit rows of a limits block kept as bytes (the I2C and I3C blocks) between the block and
// the Validation page's tables: each row's slot is its {minimum, maximum} pair and its bit in the
// no-minimum, no-maximum and enabled bit sets.
#pragma once

#include "common/tables/ev/EvParamSpec.h"

#include <QList>

#include <cstdint>

class EVTable;

struct EVLimitSlot
{
    int pair;     // offset of the {minimum, maximum} pair
    int noMin;    // offsets of the bit sets
    int noMax;
    int enabled;
    int setBytes; // width of the bit sets
    int bit;
};

bool EVSlotBit(const uint8_t *block, int offset, int bytes, int bit);
void EVSetSlotBit(uint8_t *block, int offset, int bytes, int bit);

// The row as its slot holds it: enabled or not, and each side "X" where it has no limit, else
// the limit in the row's unit.
void EVRowFromSlot(EV_PARAM_SPEC &row, const uint8_t *block, const EVLimitSlot &s);
// The slot's stored limits under table row t: a limit shown rounded keeps its stored value until
// the user edits it.
void EVKeepStoredLimits(EVTable &table, int t, const uint8_t *block, const EVLimitSlot &s);
// Table row t into its slot: the pair, and the bits set where the row has no minimum, no maximum
// or is enabled (the caller clears the bit sets first).
void EVSlotFromTableRow(uint8_t *block, const EVLimitSlot &s, const EVTable &table, int t);
// The table's rows given the default texts of the rows they stand for.
void EVSetDefaultTexts(EVTable &table, const QList<EV_PARAM_SPEC> &rows);
