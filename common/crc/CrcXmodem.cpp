/*
 * Bits compares each bit with the register's top bit, while Bytes folds a byte into the top half
 * and then shifts eight times.
 */
#include "common/crc/CrcXmodem.h"

namespace CrcXmodem {

uint16_t Bits(const uint8_t *bits, size_t count, uint16_t crc)
{
    for (size_t i = 0; i < count; ++i) {
        // Only bit 0 of an entry counts.
        const bool top = ((crc >> 15) & 1) != (bits[i] & 1);
        crc = uint16_t(crc << 1);
        if (top)
            crc ^= kPolynomial;
    }
    return crc;
}

uint16_t Bytes(const uint8_t *bytes, size_t count, uint16_t crc)
{
    for (size_t i = 0; i < count; ++i) {
        crc ^= uint16_t(bytes[i] << 8);
        for (int b = 0; b < 8; ++b)
            crc = uint16_t(crc & 0x8000 ? (crc << 1) ^ kPolynomial : crc << 1);
    }
    return crc;
}

} // namespace CrcXmodem
