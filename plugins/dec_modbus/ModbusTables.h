#pragma once
// The Modbus function names and the register fields of each function's request and response, as
// the report's Information column shows them.

#include <cstdint>

namespace Modbus {

// A register field: its name and its length in bytes; kRest takes every remaining byte.
struct Field {
    const char *name;
    int length;
};
constexpr int kRest = 0;

// The fields of a function code's request (direction 0) or response (1), ended by a null name;
// null for a function without field lines.
const Field *FieldsOf(int direction, uint32_t function);

// The function's name; empty for codes without one, exception responses included.
const char *FunctionName(uint32_t function);

} // namespace Modbus
