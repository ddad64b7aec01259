#pragma once
// The DALI module's name tables and its response table. The command, special-command, 24-bit
// special and device-command names are the DALI trigger editor's tables, read where the two
// agree; what only the decoder shows (the 24-bit special name 0x21 as the instrument's table
// spells it, the six fixed texts after the 24-bit special names, the instance-command names, the
// frame error texts and the response table) is held here.

#include <QString>

#include <cstdint>

namespace dali {

constexpr int kCommandCount = 256;        // 16-bit commands by their second byte
constexpr int kSpecialCount = 32;         // 16-bit special commands 256-287
constexpr int kFirstSpecial = 256;
constexpr int kSpecial24Count = 256;      // 24-bit special commands after address byte 0xC1
constexpr int kSpecial24Fixed = 6;        // the fixed texts after them
constexpr int kDeviceCount = 73;          // 24-bit device commands (instance byte 0xFE)
constexpr int kInstanceCount = 73;        // 24-bit instance commands
constexpr int kResponseRows = 300;

// The name of a 16-bit command code 0-255; empty outside.
QString CommandName(int code);
// The name of special command number 256-287; empty outside.
QString SpecialCommandName(int number);
// The name of 24-bit special opcode 0-255, or of fixed text 256-261; empty outside.
QString Special24Name(int index);
QString DeviceCommandName(int opcode);
QString InstanceCommandName(int opcode);
// The text of a capture word's 2-bit error code; empty for 0 and outside.
QString FrameErrorText(int code);

// One bit field of a response row; a negative low bit ends a row's list.
struct ResponseField
{
    int32_t low;
    int32_t high;
    int32_t minimum;
    int32_t maximum;
};

struct ResponseRow
{
    int32_t kind = 0;          // 0 none, 1 yes/no, 2 enumeration, 3 value fields, 4 value with a mask name
    int32_t nameCount = 0;
    const char *names[7] = {};
    ResponseField fields[8] = {{-1, -1, 0, 0}};
};

// The row of a command number 0-299 (row 0 outside).
const ResponseRow &ResponseRowOf(int command);

} // namespace dali
