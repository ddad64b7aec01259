#pragma once
// The frame checks of the automotive sensor and body buses, bitwise and most significant bit
// first beside the CAN CRCs (CrcCan::Step): PSI5's CRC-3, SENT's CRC-4 and CRC-6, CXPI's CRC-8
// rows and CRC-16/CCITT.

#include "common/crc/CrcCan.h"

#include <cstdint>

namespace CrcSensor {

// PSI5's CRC-3 (x^3 + x + 1, start 111 over the data bits and three zero bits) of the `bits`
// low bits of `data`, taken in line order (least significant first). The register starts at
// 010, which is 111 already run through the three zero bits' worth of augmentation.
inline uint32_t Psi5Crc3(uint32_t data, int bits)
{
    uint32_t r = 2;
    for (int i = 0; i < bits; ++i)
        r = CrcCan::Step(r, 3, 0x3, int((data >> i) & 1));
    return r;
}

// The remainder of c * x^width for the generator `poly` (without its top bit): the table entry
// a nibble- or group-wise CRC steps with, computed bit by bit.
inline uint32_t ShiftedRemainder(uint32_t c, int width, uint32_t poly)
{
    for (int i = 0; i < width; ++i)
        c = CrcCan::Step(c, width, poly, 0);
    return c;
}

// SAE J2716's CRC-4 (x^4 + x^3 + x^2 + 1, seed 0101) over `count` nibbles; the recommended
// variant runs one more zero nibble through it, the legacy one does not.
inline uint32_t SentCrc4(const uint32_t *nibbles, int count, bool recommended)
{
    uint32_t c = 5;
    for (int i = 0; i < count; ++i)
        c = (nibbles[i] & 0xF) ^ ShiftedRemainder(c, 4, 0xD);
    return recommended ? ShiftedRemainder(c, 4, 0xD) : c;
}

// SAE J2716's CRC-6 of the enhanced serial messages (x^6 + x^4 + x^3 + 1, seed 010101) over
// `count` 6-bit groups, with the same two variants.
inline uint32_t SentCrc6(const uint32_t *groups, int count, bool recommended)
{
    uint32_t c = 0x15;
    for (int i = 0; i < count; ++i)
        c = (groups[i] & 0x3F) ^ ShiftedRemainder(c, 6, 0x19);
    return recommended ? ShiftedRemainder(c, 6, 0x19) : c;
}

// One byte through an 8-bit register (most significant bit first, not reflected) with `poly`.
inline uint8_t Crc8Byte(uint8_t crc, uint8_t byte, uint8_t poly)
{
    for (int i = 7; i >= 0; --i)
        crc = uint8_t(CrcCan::Step(crc, 8, poly, (byte >> i) & 1));
    return crc;
}

// One byte through CRC-16/CCITT (0x1021, most significant bit first, no final XOR).
inline uint16_t Ccitt16Byte(uint16_t crc, uint8_t byte)
{
    for (int i = 7; i >= 0; --i)
        crc = uint16_t(CrcCan::Step(crc, 16, 0x1021, (byte >> i) & 1));
    return crc;
}

// The CRC-8 rows of CXPI (polynomial, initial value, final XOR).
struct Crc8Row {
    uint8_t poly, init, finalXor;
};
constexpr Crc8Row kCxpiCrc8Rows[5] = {{0x2F, 0xFF, 0x00}, {0x1D, 0xFF, 0xFF}, {0x07, 0x00, 0x00}, {0x31, 0x00, 0x00},
                                     {0x4D, 0x00, 0x00}};

} // namespace CrcSensor
