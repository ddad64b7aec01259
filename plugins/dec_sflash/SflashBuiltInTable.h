#pragma once
// The commands of serial NOR flash common to most parts, in force until a part is loaded and the
// table the part list's command sets may start from.

#include <cstdint>

namespace sflash {

struct BuiltInRow {
    uint8_t opcode, address, mode;
    int16_t dummy;
    uint8_t data;
    uint64_t flags;
    const char *shortName, *longName;
};

// The rows in order (the table's slots beyond them repeat the last row); their count.
const BuiltInRow *BuiltInRows(int *count);

} // namespace sflash
