#include "common/crc/Crc32.h"

#include <array>

namespace Crc32 {

namespace {

constexpr uint32_t kReflected = 0xEDB88320;

constexpr std::array<uint32_t, 256> makeTable()
{
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ kReflected : c >> 1;
        t[n] = c;
    }
    return t;
}

constexpr std::array<uint32_t, 256> kTable = makeTable();

uint32_t reverse32(uint32_t v)
{
    uint32_t r = 0;
    for (int i = 0; i < 32; ++i, v >>= 1)
        r = (r << 1) | (v & 1);
    return r;
}

} // namespace

uint32_t Ieee(const uint8_t *bytes, size_t count, uint32_t crc)
{
    crc = ~crc;
    for (size_t i = 0; i < count; ++i)
        crc = kTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t UpdateBits(uint32_t reg, uint32_t value, int bitCount)
{
    for (int i = 0; i < bitCount && i < 32; ++i) {
        const uint32_t b = ((value >> i) & 1) ^ (reg >> 31);
        reg = (reg << 1) ^ (b ? kPolynomial : 0);
    }
    return reg;
}

uint32_t Finish(uint32_t reg)
{
    return reverse32(~reg);
}

} // namespace Crc32
