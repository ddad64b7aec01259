#pragma once
// The SPMI command table: 23 rows tested in order (command AND mask equals code), each with its
// address group, display class, names and the field lists of version 1.0 and of version 2.0
// (which compatibility mode uses too).

#include <cstdint>

namespace spmi {

// Field descriptor kinds (bits 4 and up); bits 0-3 are ANDed with the command's low nibble and
// the field repeats that value + 1 times.
enum FieldKind : uint32_t {
    kFieldAddress = 0x20, kFieldAddressHigh = 0x40, kFieldAddressLow = 0x80, kFieldData = 0x100,
    kFieldData2 = 0x200, kFieldData3 = 0x400, kFieldTransfer = 0x800, kFieldBusPark = 0x1000,
    kFieldHandover = 0x2000, kFieldAck = 0x4000, kFieldUndefined = 0x8000,
};

struct SpmiCommand {
    uint8_t code;
    uint8_t mask;
    int group;      // 1 slave command, 2 and 3 master commands, 0 no address record
    int displayClass; // 1 byte count in the command, 2 5-bit register address, 3 7-bit data, 0 none
    const char *longName;
    const char *shortName;
    const uint32_t *fieldsV10; // ended by 0
    const uint32_t *fieldsV20;
};

constexpr int kCommandRows = 23;
// The row a command byte matches (every byte matches one).
int CommandRow(uint32_t command);
const SpmiCommand &CommandAt(int row);

} // namespace spmi
