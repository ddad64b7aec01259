#pragma once
// The two checks of the SD, SDIO and MMC buses, bitwise, most significant bit first, register
// cleared: CRC7 (x^7 + x^3 + 1) over the CMD-line tokens and CRC-16-CCITT (0x1021) over each data
// line's block. Bit forms take one bit per byte (0 or 1) because the decoders rebuild the tokens
// and blocks bit by bit from sampled levels.

#include <cstddef>
#include <cstdint>

namespace CrcSdBus {

constexpr uint8_t kCrc7Polynomial = 0x09;    // x^7 + x^3 + 1 without its top term
constexpr uint16_t kCcittPolynomial = 0x1021; // x^16 + x^12 + x^5 + 1 without its top term

// CRC7 of `count` bits (each byte 0 or non-zero), continuing from `crc` (0 to start).
uint8_t Crc7Bits(const uint8_t *bits, size_t count, uint8_t crc = 0);
// CRC7 of whole bytes, most significant bit of each first.
uint8_t Crc7(const uint8_t *bytes, size_t count, uint8_t crc = 0);
// The last byte of a token over these bytes: CRC7 shifted left by one with the end bit 1.
inline uint8_t Crc7EndByte(const uint8_t *bytes, size_t count) { return uint8_t(Crc7(bytes, count) << 1 | 1); }

// CRC-16-CCITT of `count` bits (each byte 0 or non-zero), continuing from `crc` (0 to start).
uint16_t CcittBits(const uint8_t *bits, size_t count, uint16_t crc = 0);
// CRC-16-CCITT of whole bytes, most significant bit of each first.
uint16_t Ccitt(const uint8_t *bytes, size_t count, uint16_t crc = 0);

} // namespace CrcSdBus
