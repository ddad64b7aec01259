#pragma once
// The PMBus command names (one per code) and the numeric formats the Information texts use.

#include <cstdint>

namespace PMBus {

// The name of a command code (0..255).
const char *CommandName(uint32_t code);
// 2 to the power of a 5-bit two's-complement exponent field.
double PmbusExponent(uint32_t field);
// LINEAR11: an 11-bit two's-complement mantissa (high byte bits 0-2, low byte) times 2 to the
// power of the high byte's bits 3-7.
double PmbusLinear11(uint32_t low, uint32_t high);

} // namespace PMBus
