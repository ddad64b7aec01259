#pragma once
// The two checks of USB 1.1 packets. Both run over the bits in line order (least significant bit
// of each field first) and are sent complemented.
//  - CRC-5 of tokens and frame numbers: polynomial x^5 + x^2 + 1, register all ones; the result is
//    given in the usual form (its most significant bit goes on the line first).
//  - CRC-16 of data packets: polynomial x^16 + x^15 + x^2 + 1, register all ones, kept here in
//    its reflected form, so the finished value is the received 16 bits with the first bit on the
//    line as bit 0.

#include <cstddef>
#include <cstdint>

namespace CrcUsb {

// CRC-5 over the `bits` low bits of value (at most 16), least significant first.
uint8_t Crc5(uint32_t value, int bits);
// The CRC-5 of an 11-bit frame number or link-power variable.
inline uint8_t Crc5Of11(uint32_t value11) { return Crc5(value11 & 0x7FF, 11); }
// The CRC-5 of a token: address in bits 0-6, endpoint in bits 7-10.
inline uint8_t TokenCrc5(uint32_t address, uint32_t endpoint) { return Crc5Of11((address & 0x7F) | (endpoint & 0xF) << 7); }
// The five bits of a CRC-5 in line order (the first bit sent becomes bit 0).
uint8_t Reverse5(uint8_t v);

// The running CRC-16 register (reflected).
constexpr uint16_t kCrc16Start = 0xFFFF;
uint16_t Crc16Update(uint16_t reg, uint8_t byte);
// The value a data packet carries after `count` bytes, as received (first bit bit 0).
uint16_t Crc16(const uint8_t *bytes, size_t count);
inline uint16_t Crc16Finish(uint16_t reg) { return uint16_t(~reg); }

} // namespace CrcUsb
