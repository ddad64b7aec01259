#pragma once
// The Microchip SWI packet tables: the flag byte that opens a packet, and the 62 command rows that
// name a command packet by its opcode and parameter bytes.

#include <cstdint>

namespace McSwi {

// Record kinds of the flag rows (bits 24-27 of a record code).
struct FlagRow {
    uint8_t flag;
    const char *name;
    uint8_t kind;
};
// The row of a packet's first byte: the Reserved row for a byte no row names.
const FlagRow &FlagRowOf(uint8_t flag);
constexpr uint8_t kKindReserved = 0xD, kKindCommand = 0xC, kKindTransmit = 0xB, kKindIdle = 0xA, kKindSleep = 0x9;

// Label names of parameter 1 and parameter 2.
struct ParamLabels {
    const char *param1;
    const char *param2;
};

struct CommandRow {
    uint8_t opcode;
    uint8_t value[3]; // parameter 1, parameter 2 low byte, parameter 2 high byte
    uint8_t mask[3];  // a row matches when byte AND mask equals value (mask 00: any)
    const char *name; // the label's short name
    const ParamLabels *labels;
};

constexpr int kCommandRows = 62;
const CommandRow &CommandRowAt(int row); // rows outside 0..61 give row 0

// The last row that matches opcode and parameter bytes, -1 when none does.
int MatchCommandRow(uint8_t opcode, uint8_t param1, uint8_t param2Low, uint8_t param2High);
// The last row of an opcode whatever its parameters, -1 when no row has it (a packet cut short).
int LastRowOfOpcode(uint8_t opcode);

} // namespace McSwi
