/*
 * CRC-5 shifts left and CRC-16 shifts right, so only the CRC-5 needs Reverse5 to reach line order.
 */
#include "common/crc/CrcUsb.h"

namespace CrcUsb {

uint8_t Crc5(uint32_t value, int bits)
{
    uint8_t reg = 0x1F;
    for (int i = 0; i < bits; ++i) {
        const bool feedback = ((reg >> 4) & 1) != ((value >> i) & 1);
        reg = uint8_t((reg << 1) & 0x1F);
        if (feedback)
            reg ^= 0x05;
    }
    // The complement works on an int, so the mask drops the ones above bit 4; with no bits the
    // result is 0.
    return uint8_t(~reg & 0x1F);
}

uint8_t Reverse5(uint8_t v)
{
    uint8_t r = 0;
    for (int i = 0; i < 5; ++i)
        if (v & (1u << i))
            r |= uint8_t(1u << (4 - i));
    return r;
}

uint16_t Crc16Update(uint16_t reg, uint8_t byte)
{
    // The byte enters at the low end, where the reflected register shifts out.
    reg ^= byte;
    for (int i = 0; i < 8; ++i)
        reg = (reg & 1) ? uint16_t((reg >> 1) ^ 0xA001) : uint16_t(reg >> 1);
    return reg;
}

uint16_t Crc16(const uint8_t *bytes, size_t count)
{
    uint16_t reg = kCrc16Start;
    for (size_t i = 0; i < count; ++i)
        reg = Crc16Update(reg, bytes[i]);
    return Crc16Finish(reg);
}

} // namespace CrcUsb
