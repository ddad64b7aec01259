#include "common/crc/CrcModbus.h"

#include <array>

namespace CrcModbus {

namespace {

// The register is the reflected polynomial A001h; the serial-line form keeps its high and low
// halves in two tables indexed by the byte that leaves the register.
struct Tables
{
    std::array<uint8_t, 256> hi{};
    std::array<uint8_t, 256> lo{};
};

constexpr Tables makeTables()
{
    Tables t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint16_t c = uint16_t(n);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? uint16_t((c >> 1) ^ 0xA001) : uint16_t(c >> 1);
        t.hi[n] = uint8_t(c);
        t.lo[n] = uint8_t(c >> 8);
    }
    return t;
}

constexpr Tables kTables = makeTables();

} // namespace

uint16_t Compute(const uint8_t *bytes, size_t count)
{
    uint8_t hi = 0xFF, lo = 0xFF;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t index = uint8_t(hi ^ bytes[i]);
        hi = uint8_t(lo ^ kTables.hi[index]);
        lo = kTables.lo[index];
    }
    // hi holds the byte sent first (the low-order byte of the CRC value).
    return uint16_t(uint16_t(lo) << 8 | hi);
}

bool FrameMatches(const uint8_t *bytes, size_t count)
{
    if (count < 2)
        return false;
    const uint16_t crc = Compute(bytes, count - 2);
    return bytes[count - 2] == uint8_t(crc) && bytes[count - 1] == uint8_t(crc >> 8);
}

uint32_t AsciiDigit(uint8_t c)
{
    if (c >= '0' && c <= '9')
        return uint32_t(c - '0');
    if (c >= 'A' && c <= 'F')
        return uint32_t(c - 'A' + 10);
    return c;
}

uint8_t AsciiByte(uint8_t high, uint8_t low) { return uint8_t((AsciiDigit(high) << 4) | AsciiDigit(low)); }

uint8_t AsciiLrc(const uint8_t *chars, size_t count)
{
    uint8_t sum = 0;
    for (size_t i = 0; i + 1 < count; i += 2)
        sum = uint8_t(sum + AsciiByte(chars[i], chars[i + 1]));
    return uint8_t(0 - sum);
}

} // namespace CrcModbus
