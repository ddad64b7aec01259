#pragma once
// CRC-16/XMODEM: polynomial x^16 + x^12 + x^5 + 1 (0x1021), start 0, no reflection, no final
// XOR. The SWP frame check runs it bit by bit over the bits of a frame as they were received, so
// the routine takes a list of bits as well as bytes.

#include <cstddef>
#include <cstdint>

namespace CrcXmodem {

constexpr uint16_t kPolynomial = 0x1021;

// The CRC of `count` bits (each entry 0 or 1, the first received first), from `crc`.
uint16_t Bits(const uint8_t *bits, size_t count, uint16_t crc = 0);
// The CRC of `count` bytes, most significant bit of each first: the same as Bits over their bits.
uint16_t Bytes(const uint8_t *bytes, size_t count, uint16_t crc = 0);

} // namespace CrcXmodem
