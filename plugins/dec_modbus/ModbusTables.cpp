/*
 * Looks up a Modbus function code in constant tables and hands back its name or the list of
 * register fields in its request or response. Both lookups go through the same linear search over
 * the function rows, while exception responses share one field list of their own. The pointers
 * returned lead into static data, so callers neither free them nor copy them to keep them.
 */
#include "plugins/dec_modbus/ModbusTables.h"

namespace Modbus {

namespace {

// Unused array slots are zero-filled, and the first null name ends a list. Each array therefore
// needs one slot more than its longest list: 17h fills six of the seven request slots, and 18h
// fills three of the four response slots. A longer list needs a larger array, or the walk to the
// null name runs past its end.
struct FunctionRow {
    uint32_t code;
    const char *name;
    Field request[7];
    Field response[4];
};

// Functions 14h, 15h and 2Bh are named but have no field lines.
const FunctionRow kFunctions[] = {
    {0x01, "Read Coils", {{"Starting Address", 2}, {"Quantity of coils", 2}}, {{"Byte count ", 1}, {"Coil Status", kRest}}},
    {0x02, "Read Discrete Inputs", {{"Starting Address", 2}, {"Quantity of Inputs", 2}},
     {{"Byte count", 1}, {"Input Status", kRest}}},
    {0x03, "Read Holding Registers", {{"Starting Address", 2}, {"Quantity of Registers", 2}},
     {{"Byte count", 1}, {"Register value", kRest}}},
    {0x04, "Read Input Register", {{"Starting Address", 2}, {"Quantity of Input Registers", 2}},
     {{"Byte count", 1}, {"Input Registers", kRest}}},
    {0x05, "Write Single Coil", {{"Output Address", 2}, {"Output Value", 2}}, {{"Output Address", 2}, {"Output Value", 2}}},
    {0x06, "Write Single Register", {{"Register Address", 2}, {"Register Value", 2}},
     {{"Register Address", 2}, {"Register Value", 2}}},
    {0x07, "Read Exception status", {}, {{"Output Data", 1}}},
    {0x08, "Diagnostic", {{"Sub-function", 2}, {"Data", kRest}}, {{"Sub-function", 2}, {"Data", kRest}}},
    {0x0B, "Get Com event counter", {}, {{"Status", 2}, {"Event Count", 2}}},
    {0x0C, "Get Com Event Log", {}, {{"Byte Count", 1}, {"Status", 2}}},
    {0x0F, "Write Multiple Coils", {{"Starting Address", 2}, {"Quantity of Outputs", 2}},
     {{"Starting Address", 2}, {"Quantity of Outputs", 2}}},
    {0x10, "Write Multiple Registers", {{"Starting Address", 2}, {"Quantity of Registers", 2}},
     {{"Starting Address", 2}, {"Quantity of Registers", 2}}},
    {0x11, "Report Server ID", {}, {{"Byte Count", 1}, {"Server ID", 1}}},
    {0x14, "Read File record", {}, {}},
    {0x15, "Write File record", {}, {}},
    {0x16, "Mask Write Register", {{"Reference Address", 2}, {"And_Mask", 2}}, {{"Reference Address", 2}, {"And_Mask", 2}}},
    {0x17, "Read/Write Multiple Registers",
     {{"Read Starting Address", 2}, {"Quantity to Read", 2}, {"Write Starting Address", 2}, {"Quantity to Write", 2},
      {"Write Byte Count", 1}, {"Write Registers Value", kRest}},
     {{"Byte Count", 2}, {"Read Registers value", kRest}}},
    {0x18, "Read FIFO queue", {{"FIFO Pointer Address", 2}},
     {{"Byte Count", 2}, {"FIFO Count", 2}, {"FIFO Value Register", kRest}}},
    {0x2B, "Read device Identification", {}, {}},
};

// The exception responses with their field line: the function codes above with bit 7 set, and the
// encapsulated-interface code.
const uint32_t kExceptions[] = {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x8B, 0x8C,
                                0x8F, 0x90, 0x91, 0x94, 0x95, 0x96, 0x97, 0x98, 0xAB};
// The null entry is written out here because the array takes its size from the list and has no
// spare slot.
const Field kExceptionFields[] = {{"Exception code", 1}, {nullptr, 0}};

// Returns null for a code without a row, which both callers test before they use it.
const FunctionRow *rowOf(uint32_t function)
{
    for (const FunctionRow &row : kFunctions)
        if (row.code == function)
            return &row;
    return nullptr;
}

} // namespace

const Field *FieldsOf(int direction, uint32_t function)
{
    if (function == 0x14 || function == 0x15 || function == 0x2B)
        return nullptr;
    // Exception codes have no row in kFunctions, so they are settled here: 83h gives the exception
    // code field for direction 1 and null for direction 0, since a request has no exception form.
    for (uint32_t e : kExceptions)
        if (e == function)
            return direction == 1 ? kExceptionFields : nullptr;
    const FunctionRow *row = rowOf(function);
    if (!row)
        return nullptr;
    // Any direction other than 0 selects the response.
    const Field *fields = direction == 0 ? row->request : row->response;
    // An empty list becomes null, so callers have one test for "no field lines": 07h has none in
    // its request but one in its response.
    return fields[0].name ? fields : nullptr;
}

const char *FunctionName(uint32_t function)
{
    const FunctionRow *row = rowOf(function);
    // The fallback is an empty string and not null, so the result can be used as text without a
    // test.
    return row ? row->name : "";
}

} // namespace Modbus
