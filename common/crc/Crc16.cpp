#include "common/crc/Crc16.h"

#include <array>

namespace Crc16 {

namespace {

constexpr std::array<uint16_t, 256> makeTable()
{
    std::array<uint16_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint16_t c = uint16_t(n);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? uint16_t((c >> 1) ^ kReflectedPolynomial) : uint16_t(c >> 1);
        t[n] = c;
    }
    return t;
}

constexpr std::array<uint16_t, 256> kTable = makeTable();

} // namespace

uint16_t Reflected8005(const uint8_t *bytes, size_t count, uint16_t crc)
{
    for (size_t i = 0; i < count; ++i)
        crc = uint16_t((crc >> 8) ^ kTable[(crc ^ bytes[i]) & 0xFF]);
    return crc;
}

uint16_t Reverse16(uint16_t v)
{
    uint16_t r = 0;
    for (int i = 0; i < 16; ++i, v >>= 1)
        r = uint16_t((r << 1) | (v & 1));
    return r;
}

} // namespace Crc16
