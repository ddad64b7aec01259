#pragma once
// The two checks of BiSS, bit-serial and most significant bit first through CrcCan::Step: the
// single-cycle data CRC over the position word and the error and warning bits (width, generator
// and start value of the encoder's configuration; BiSS-C uses CRC-6 0x43, start 0), and the
// 4-bit CRC of the register-access control frame (x^4 + x + 1, start 0). Both are sent inverted.

#include "common/crc/CrcCan.h"

#include <cstdint>

namespace CrcBiss {

constexpr uint32_t kSensorPoly6 = 0x03; // x^6 + x + 1 without its top bit (0x43 with it)
constexpr uint32_t kControlPoly4 = 0x3; // x^4 + x + 1 (0x13)

// The inverted CRC of the `bits` low bits of `data` (most significant first; bits above 63 read
// as 0), then nE, then nW, through a `width`-bit register (1..16) with `poly` and `init` (their
// bits at and above the width are ignored).
inline uint32_t SensorCrc(uint64_t data, int bits, int nE, int nW, int width, uint32_t poly, uint32_t init)
{
    const uint32_t mask = (1u << width) - 1;
    uint32_t c = init & mask;
    for (int i = bits - 1; i >= 0; --i)
        c = CrcCan::Step(c, width, poly & mask, i < 64 ? int((data >> i) & 1) : 0);
    c = CrcCan::Step(c, width, poly & mask, nE);
    c = CrcCan::Step(c, width, poly & mask, nW);
    return ~c & mask;
}

// The inverted CRC-4 of the `bits` low bits of `value`, most significant first.
inline uint32_t ControlCrc(uint32_t value, int bits)
{
    uint32_t c = 0;
    for (int i = bits - 1; i >= 0; --i)
        c = CrcCan::Step(c, 4, kControlPoly4, int((value >> i) & 1));
    return ~c & 0xF;
}

} // namespace CrcBiss
