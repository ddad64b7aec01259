#pragma once
// The three frame checks of CAN: CRC-15 of classic frames and CRC-17 / CRC-21 of CAN FD frames
// (17 up to 16 data bytes, 21 above). Bitwise and most significant bit first, as the bus sends
// them: each function takes the frame's bits in line order, one bit per byte (0 or 1). The
// polynomials are given without their top bit; CAN FD's ISO form starts the register with its
// top bit set, the earlier (non-ISO) form with 0.

#include <cstddef>
#include <cstdint>

namespace CrcCan {

constexpr uint32_t kPoly15 = 0x4599;
constexpr uint32_t kPoly17 = 0x1685B;
constexpr uint32_t kPoly21 = 0x102899;
constexpr uint32_t kIsoInit17 = 0x10000;
constexpr uint32_t kIsoInit21 = 0x100000;

// One bit through a register of `width` bits (15, 17 or 21) with polynomial `poly`.
inline uint32_t Step(uint32_t crc, int width, uint32_t poly, int bit)
{
    const bool top = (crc >> (width - 1)) & 1;
    crc = (crc << 1) & ((1u << width) - 1);
    if (top != (bit != 0))
        crc ^= poly;
    return crc;
}

uint32_t Bits(const uint8_t *bits, size_t count, int width, uint32_t poly, uint32_t init);
inline uint32_t Crc15(const uint8_t *bits, size_t count) { return Bits(bits, count, 15, kPoly15, 0); }
inline uint32_t Crc17(const uint8_t *bits, size_t count, bool iso)
{
    return Bits(bits, count, 17, kPoly17, iso ? kIsoInit17 : 0);
}
inline uint32_t Crc21(const uint8_t *bits, size_t count, bool iso)
{
    return Bits(bits, count, 21, kPoly21, iso ? kIsoInit21 : 0);
}
// The same register over whole bytes, most significant bit of each first (the catalogues' check
// values are given over the bytes of "123456789").
uint32_t Bytes(const uint8_t *bytes, size_t count, int width, uint32_t poly, uint32_t init);

} // namespace CrcCan
