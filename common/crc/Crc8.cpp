/*
 * Three CRC-8 registers, each driven by a 256-entry table built at compile time, so that a byte
 * costs one lookup. The table that shifts left serves Espi, EspiCrc8 and PecCrc8Check; the two
 * that shift right serve Reflected and OneWire. Nothing is kept between calls: a block is
 * continued by passing the previous result back as crc.
 */
#include "common/crc/Crc8.h"

#include <array>

namespace Crc8 {

namespace {

// Entry n is n after eight shifts: 01h reaches 80h after seven, and the eighth drops that bit and
// leaves 07h.
constexpr std::array<uint8_t, 256> makeTable()
{
    std::array<uint8_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint8_t c = uint8_t(n);
        for (int k = 0; k < 8; ++k)
            c = (c & 0x80) ? uint8_t((c << 1) ^ kEspiPolynomial) : uint8_t(c << 1);
        t[n] = c;
    }
    return t;
}

constexpr std::array<uint8_t, 256> kTable = makeTable();

// The register shifted towards bit 0 with the reversed polynomial (E0h): the same as reversing
// every byte and the result around the plain register.
constexpr std::array<uint8_t, 256> makeReflectedTable()
{
    std::array<uint8_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint8_t c = uint8_t(n);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? uint8_t((c >> 1) ^ 0xE0) : uint8_t(c >> 1);
        t[n] = c;
    }
    return t;
}

constexpr std::array<uint8_t, 256> kReflectedTable = makeReflectedTable();

constexpr std::array<uint8_t, 256> makeOneWireTable()
{
    std::array<uint8_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint8_t c = uint8_t(n);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? uint8_t((c >> 1) ^ 0x8C) : uint8_t(c >> 1);
        t[n] = c;
    }
    return t;
}

constexpr std::array<uint8_t, 256> kOneWireTable = makeOneWireTable();

} // namespace

uint8_t Espi(const uint8_t *bytes, size_t count, uint8_t crc)
{
    for (size_t i = 0; i < count; ++i)
        crc = kTable[uint8_t(crc ^ bytes[i])];
    return crc;
}

uint8_t Reflected(const uint8_t *bytes, size_t count, uint8_t crc)
{
    for (size_t i = 0; i < count; ++i)
        crc = kReflectedTable[uint8_t(crc ^ bytes[i])];
    return crc;
}

uint8_t EspiCrc8(std::vector<uint8_t> &packet)
{
    // The CRC has to be taken before the clear, which leaves size() at 0.
    const uint8_t crc = Espi(packet.data(), packet.size());
    packet.clear();
    return crc;
}

bool PecCrc8Check(const uint32_t *bytes, size_t count)
{
    if (!bytes || count == 0)
        return false;
    uint8_t crc = 0;
    // Stops before the last word, the received PEC. With one word the loop does not run, so only a
    // low byte of 0 passes.
    for (size_t i = 0; i + 1 < count; ++i)
        crc = kTable[uint8_t(crc ^ uint8_t(bytes[i]))];
    return crc == uint8_t(bytes[count - 1]);
}

uint8_t OneWire(const uint8_t *bytes, size_t count, uint8_t crc)
{
    for (size_t i = 0; i < count; ++i)
        crc = kOneWireTable[uint8_t(crc ^ bytes[i])];
    return crc;
}

} // namespace Crc8
