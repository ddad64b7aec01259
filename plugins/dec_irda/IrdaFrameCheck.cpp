/*
 * Computes the HDLC layer's frame check bit by bit, without a table; empty input yields 0.
 */
#include "plugins/dec_irda/IrdaFrameCheck.h"

uint16_t IrdaFcs16(const uint8_t *bytes, size_t count)
{
    uint16_t fcs = 0xFFFF;
    for (size_t i = 0; i < count; ++i) {
        fcs ^= bytes[i];
        for (int b = 0; b < 8; ++b)
            fcs = (fcs & 1) ? uint16_t((fcs >> 1) ^ 0x8408) : uint16_t(fcs >> 1);
    }
    return uint16_t(~fcs);
}
