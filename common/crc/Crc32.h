#pragma once
// CRC-32 of IEEE 802.3 (polynomial 0x04C11DB7, reflected, initial and final value all ones), as
// Ethernet, zlib and USB Power Delivery compute it. Two forms that give the same value: a byte-wise
// table for whole buffers, and the bit-serial register for decoders that see the bits one by one
// on the line (least significant bit of each field first).

#include <cstddef>
#include <cstdint>

namespace Crc32 {

constexpr uint32_t kPolynomial = 0x04C11DB7; // the normal (unreflected) form
constexpr uint32_t kInitial = 0xFFFFFFFF;

// The CRC of `count` bytes, continuing from `crc` (the value a previous call returned; 0 to start).
uint32_t Ieee(const uint8_t *bytes, size_t count, uint32_t crc = 0);

// The bit-serial register: feed the `bitCount` (at most 32) low bits of `value`, least significant
// first, into `reg` (kInitial to start); Finish turns the register into the CRC Ieee gives.
uint32_t UpdateBits(uint32_t reg, uint32_t value, int bitCount);
uint32_t Finish(uint32_t reg);

} // namespace Crc32
