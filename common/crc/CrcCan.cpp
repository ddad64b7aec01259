/*
 * Feeds bits or whole bytes one bit at a time through Step, from init cut to the register width.
 */
#include "common/crc/CrcCan.h"

namespace CrcCan {

uint32_t Bits(const uint8_t *bits, size_t count, int width, uint32_t poly, uint32_t init)
{
    // Without the mask, a count of 0 would return init's bits above the width.
    uint32_t crc = init & ((1u << width) - 1);
    for (size_t i = 0; i < count; ++i)
        crc = Step(crc, width, poly, bits[i]);
    return crc;
}

uint32_t Bytes(const uint8_t *bytes, size_t count, int width, uint32_t poly, uint32_t init)
{
    uint32_t crc = init & ((1u << width) - 1);
    for (size_t i = 0; i < count; ++i)
        for (int b = 7; b >= 0; --b)
            crc = Step(crc, width, poly, (bytes[i] >> b) & 1);
    return crc;
}

} // namespace CrcCan
