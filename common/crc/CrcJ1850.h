#pragma once
// The CRC-8 of SAE J1850 frames: polynomial x^8 + x^4 + x^3 + x^2 + 1 (1Dh), register starting
// at FFh, bits most significant first, the result inverted. The decoders take it bit by bit over
// the bits in the order the bus sent them; the byte form serves the tests' check values.

#include <cstddef>
#include <cstdint>

namespace CrcJ1850 {

constexpr uint8_t kPolynomial = 0x1D;
constexpr uint8_t kInit = 0xFF;
constexpr uint8_t kXorOut = 0xFF;

// One bit (0 or 1) through the register.
inline uint8_t Step(uint8_t crc, int bit)
{
    const bool top = (crc >> 7) != 0;
    crc = uint8_t(crc << 1);
    return top != (bit != 0) ? uint8_t(crc ^ kPolynomial) : crc;
}

// The CRC byte a frame of `count` bytes carries after them.
uint8_t Bytes(const uint8_t *bytes, size_t count);

} // namespace CrcJ1850
