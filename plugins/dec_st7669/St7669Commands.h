#pragma once
// The ST7669 controller's command table: opcode, name and the bytes of the command's answer or
// parameter list (a read command's count includes its leading dummy byte).

#include <cstdint>

namespace St7669 {

bool IsKnownCommand(int opcode);
// The name of the first row with the opcode; "" for an unknown one.
const char *CommandName(int opcode);
bool IsReadCommand(int byte);
// The byte count of the row with the opcode; 0 for an unknown one.
int ReadByteCount(int opcode);

} // namespace St7669
