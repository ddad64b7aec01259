// The I3C tests' measurement definitions: one fixed table of 535 rows that both tests share. A
// parameter is a set of rows, one per packet state (or state sequence) and edge pair on which it
// is measured; the walk evaluates every selected row the same way, with no code per parameter.
// The table is kept as blocks in the notation below and expanded once.
#pragma once

#include "libs/scopeapi/ev/i3c/I3cEvRecords.h"

#include <cstdint>

namespace i3c_ev {

constexpr int kDefinitionRows = 535;
// The working table a settings call builds: the rows, the terminator, zero records after it.
constexpr int kWorkingTableSize = 1024;

// One block: consecutive rows of one parameter with one word mask, one carried iAux1 value and
// one strict-order flag. `items` lists the rows: items separated by ';', each "states: pairs",
// the rows of an item being every pair for every state (states outer). A state is a number, a
// sequence "5>1>3" (oldest first), and a '*' after it carries iAux2 = 3. A pair is
// "<line><dir><level>-<line><dir><level>": line C (SCL) or D (SDA), dir f (falling) or
// r (rising), level 5, 30, 70 or 95 (per cent of VDD).
struct DefinitionBlock
{
    int8_t cls;
    int8_t param;
    uint32_t mask;
    int8_t aux1;          // 0, 1, or kAux1NotInState9
    uint8_t strict;
    const char *items;
};
// iAux1 is 0 in the rows of state 9 and 1 in the others.
constexpr int8_t kAux1NotInState9 = 2;

// The blocks in table order.
const DefinitionBlock *DefinitionBlocks(int *count);
// The first row of each block (and the row count after the last block).
int BlockFirstRow(int block);

// The run's lines and levels the rows take.
struct RowInputs
{
    int32_t scl = 0;
    int32_t sda = 1;
    int32_t level5 = 0, level30 = 0, level70 = 0, level95 = 0; // mV
};

// Writes the 535 rows with the run's channels and levels, then the terminator (class and index
// -1), then zero records, into `table` (kWorkingTableSize records). The limit fields stay zero.
void BuildWorkingTable(const RowInputs &in, EV_MEAS_DEF *table);

} // namespace i3c_ev
