/*
 * CRC7 goes through crc7Step bit by bit in both of its forms, while CRC-16-CCITT has a shifting
 * form for bits and a table form for bytes. Each function returns the bare register, so its result
 * can be passed back as crc to continue.
 */
#include "common/crc/CrcSdBus.h"

#include <array>

namespace CrcSdBus {

namespace {

constexpr std::array<uint16_t, 256> makeCcittTable()
{
    std::array<uint16_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        // The index starts in the top byte because the register shifts left; entry 1 becomes 1021h
        // on the eighth shift.
        uint16_t c = uint16_t(n << 8);
        for (int k = 0; k < 8; ++k)
            c = (c & 0x8000) ? uint16_t((c << 1) ^ kCcittPolynomial) : uint16_t(c << 1);
        t[n] = c;
    }
    return t;
}

constexpr std::array<uint16_t, 256> kCcittTable = makeCcittTable();

inline uint8_t crc7Step(uint8_t crc, bool bit)
{
    const bool top = (crc >> 6) & 1;
    crc = uint8_t((crc << 1) & 0x7F);
    return top != bit ? uint8_t(crc ^ kCrc7Polynomial) : crc;
}

} // namespace

uint8_t Crc7Bits(const uint8_t *bits, size_t count, uint8_t crc)
{
    // Bit 7 is outside the register and would come back unchanged when count is 0.
    crc &= 0x7F;
    for (size_t i = 0; i < count; ++i)
        crc = crc7Step(crc, bits[i] != 0);
    return crc;
}

uint8_t Crc7(const uint8_t *bytes, size_t count, uint8_t crc)
{
    crc &= 0x7F;
    for (size_t i = 0; i < count; ++i)
        for (int b = 7; b >= 0; --b)
            crc = crc7Step(crc, (bytes[i] >> b) & 1);
    return crc;
}

uint16_t CcittBits(const uint8_t *bits, size_t count, uint16_t crc)
{
    for (size_t i = 0; i < count; ++i) {
        const bool top = (crc >> 15) & 1;
        crc = uint16_t(crc << 1);
        if (top != (bits[i] != 0))
            crc ^= kCcittPolynomial;
    }
    return crc;
}

uint16_t Ccitt(const uint8_t *bytes, size_t count, uint16_t crc)
{
    for (size_t i = 0; i < count; ++i)
        crc = uint16_t((crc << 8) ^ kCcittTable[((crc >> 8) ^ bytes[i]) & 0xFF]);
    return crc;
}

} // namespace CrcSdBus
