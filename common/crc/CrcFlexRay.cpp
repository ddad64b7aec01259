/*
 * Runs the bits through Step in order, from init exactly as it is given.
 */
#include "common/crc/CrcFlexRay.h"

namespace CrcFlexRay {

uint32_t Bits(const uint8_t *bits, size_t count, int width, uint32_t poly, uint32_t init)
{
    uint32_t crc = init;
    for (size_t i = 0; i < count; ++i)
        crc = Step(crc, width, poly, bits[i]);
    return crc;
}

} // namespace CrcFlexRay
