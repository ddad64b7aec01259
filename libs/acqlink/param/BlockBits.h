// Little-endian field access on the raw parameter blocks: every write keeps the bits it does not name.
#pragma once

#include <cstdint>
#include <cstring>

namespace acqlink {

inline uint32_t getU32(const uint8_t *b, size_t at)
{
    uint32_t v;
    std::memcpy(&v, b + at, 4);
    return v;
}
inline uint16_t getU16(const uint8_t *b, size_t at)
{
    uint16_t v;
    std::memcpy(&v, b + at, 2);
    return v;
}
inline void putU32(uint8_t *b, size_t at, uint32_t v) { std::memcpy(b + at, &v, 4); }
inline void putU16(uint8_t *b, size_t at, uint16_t v) { std::memcpy(b + at, &v, 2); }

// Field of `width` bits from bit `shift` of the u32 at `at`.
inline void putBits32(uint8_t *b, size_t at, int shift, int width, uint32_t value)
{
    const uint32_t mask = (width >= 32 ? 0xFFFFFFFFu : ((1u << width) - 1u)) << shift;
    putU32(b, at, (getU32(b, at) & ~mask) | ((value << shift) & mask));
}
inline void putBits16(uint8_t *b, size_t at, int shift, int width, uint32_t value)
{
    const uint32_t mask = ((1u << width) - 1u) << shift;
    putU16(b, at, static_cast<uint16_t>((getU16(b, at) & ~mask) | ((value << shift) & mask)));
}
inline void putBits8(uint8_t *b, size_t at, int shift, int width, uint32_t value)
{
    const uint32_t mask = ((1u << width) - 1u) << shift;
    b[at] = static_cast<uint8_t>((b[at] & ~mask) | ((value << shift) & mask));
}
inline void putBit8(uint8_t *b, size_t at, int bit, bool on) { putBits8(b, at, bit, 1, on ? 1 : 0); }
inline bool getBit32(const uint8_t *b, size_t at, int bit) { return (getU32(b, at) >> bit) & 1u; }

// A 6-bit field at bit 6 x index of a packed table (fields may cross byte boundaries).
inline void putSixBits(uint8_t *table, int index, uint32_t value)
{
    const int bit = index * 6;
    for (int k = 0; k < 6; ++k) {
        const int at = bit + k;
        const uint8_t m = static_cast<uint8_t>(1u << (at % 8));
        if ((value >> k) & 1u)
            table[at / 8] |= m;
        else
            table[at / 8] &= static_cast<uint8_t>(~m);
    }
}

// The glitch-filter value of channel c in a nibble table: low nibble for even c.
inline void putNibble(uint8_t *table, int c, uint32_t value)
{
    uint8_t &byte = table[c / 2];
    if (c % 2 == 0)
        byte = static_cast<uint8_t>((byte & 0xF0) | (value & 0x0F));
    else
        byte = static_cast<uint8_t>((byte & 0x0F) | ((value & 0x0F) << 4));
}

} // namespace acqlink
