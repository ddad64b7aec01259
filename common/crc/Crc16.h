#pragma once
// CRC-16 over polynomial 0x8005 run in its reflected form (0xA001, start 0, no final XOR), the
// checksum of the Microchip single-wire packets. The devices send the register as if it had been
// shifted the other way round, so the received word is compared with the value's 16 bits reversed.

#include <cstddef>
#include <cstdint>

namespace Crc16 {

constexpr uint16_t kReflectedPolynomial = 0xA001;

// The CRC of `count` bytes, continuing from `crc` (0 to start).
uint16_t Reflected8005(const uint8_t *bytes, size_t count, uint16_t crc = 0);

// CRC-16/MODBUS: the reflected 0x8005 CRC started at 0xFFFF, no final inversion; `crc` continues
// an earlier run.
inline uint16_t Modbus(const uint8_t *bytes, size_t count, uint16_t crc = 0xFFFF)
{
    return Reflected8005(bytes, count, crc);
}

// The 16 bits of v in reverse order (bit 0 becomes bit 15).
uint16_t Reverse16(uint16_t v);

// The checksum word the Microchip devices send after `count` bytes (count byte included), as the
// received low byte + 256 x high byte: Reverse16 of Reflected8005.
inline uint16_t MicrochipSwi(const uint8_t *bytes, size_t count) { return Reverse16(Reflected8005(bytes, count)); }

} // namespace Crc16
