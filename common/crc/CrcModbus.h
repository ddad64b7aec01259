#pragma once
// CRC-16/MODBUS in the serial-line form: two 256-entry tables, one for each CRC byte, both bytes
// starting at FFh. The frame carries the low-order byte first. And the LRC of the ASCII form, whose
// bytes travel as pairs of hexadecimal characters.

#include <cstddef>
#include <cstdint>

namespace CrcModbus {

// The CRC of `count` bytes as (high-order byte << 8) | low-order byte.
uint16_t Compute(const uint8_t *bytes, size_t count);

// Whether the last two of `count` bytes are the CRC of those before them (low-order byte
// first); false for fewer than two bytes.
bool FrameMatches(const uint8_t *bytes, size_t count);

// A character of an ASCII frame as a hexadecimal digit: '0'-'9' and 'A'-'F' give their values, any
// other character keeps its code (a damaged frame still sums to something, and fails its check).
uint32_t AsciiDigit(uint8_t c);
// The byte two characters spell, the first the high digit.
uint8_t AsciiByte(uint8_t high, uint8_t low);
// The LRC of `count` characters read as such pairs (an odd last character is left out): the two's
// complement of the sum of their bytes, modulo 256.
uint8_t AsciiLrc(const uint8_t *chars, size_t count);

} // namespace CrcModbus
