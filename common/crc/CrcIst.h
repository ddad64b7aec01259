#pragma once
// The CRC-3 of IST Manchester frames: generator x^3 + x + 1, register starting at 0, no final
// inversion, message bits most significant first: the R/W bit, the 7-bit address and the data
// byte.

#include <cstdint>

namespace CrcIst {

// One message bit (0 or 1) through the 3-bit register.
inline uint32_t Step(uint32_t reg, int bit)
{
    const uint32_t feedback = uint32_t(bit & 1) ^ ((reg >> 2) & 1);
    reg = (reg << 1) & 7;
    return feedback ? reg ^ 3 : reg;
}

// The CRC of a frame's 16 message bits.
inline uint32_t Frame(uint32_t rw, uint32_t address, uint32_t data)
{
    const uint32_t message = (rw & 1) << 15 | (address & 0x7F) << 8 | (data & 0xFF);
    uint32_t reg = 0;
    for (int i = 15; i >= 0; --i)
        reg = Step(reg, int((message >> i) & 1));
    return reg;
}

} // namespace CrcIst
