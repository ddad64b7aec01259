#pragma once
// The frame checks of the automotive sensor and body buses, bitwise and most significant bit
// first beside the CAN CRCs (CrcCan::Step): PSI5's CRC-3.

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

} // namespace CrcSensor
