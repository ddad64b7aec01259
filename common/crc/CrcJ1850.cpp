/*
 * Feeds each byte to Step from bit 7 down, then inverts; no bytes give 00h.
 */
#include "common/crc/CrcJ1850.h"

namespace CrcJ1850 {

uint8_t Bytes(const uint8_t *bytes, size_t count)
{
    uint8_t crc = kInit;
    for (size_t i = 0; i < count; ++i)
        for (int b = 7; b >= 0; --b)
            crc = Step(crc, (bytes[i] >> b) & 1);
    return uint8_t(crc ^ kXorOut);
}

} // namespace CrcJ1850
