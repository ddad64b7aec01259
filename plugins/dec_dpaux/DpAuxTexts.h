#pragma once
// The command names of AUX transactions, shared by the labels and the report.

#include <cstdint>

namespace DpAux {

// Native requests by command bit 0.
const char *NativeRequestName(uint32_t command);
// I2C-over-AUX requests by the low 3 bits; IsI2cRead tells the reads (1, 3, 5, 7).
const char *I2cRequestName(uint32_t command);
inline bool IsI2cRead(uint32_t command) { return (command & 1) != 0; }
// Native replies by the low 2 bits.
const char *NativeReplyName(uint32_t command);
// I2C-over-AUX replies by the 4-bit reply command.
const char *I2cReplyName(uint32_t command);

} // namespace DpAux
