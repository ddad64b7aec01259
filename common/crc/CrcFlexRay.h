#pragma once
// The two checks of FlexRay frames, bitwise and most significant bit first as the bus sends
// them: the header CRC-11 (polynomial 385h, register starting at 1Ah) over the sync and startup
// indicators, the frame ID and the payload length (20 bits), and the frame CRC-24 (polynomial
// 5D6DCBh) over the header and payload, its register starting at FEDCBAh on channel A and ABCDEFh
// on channel B. Each function takes the bits in line order, one bit per byte (0 or 1).

#include <cstddef>
#include <cstdint>

namespace CrcFlexRay {

constexpr uint32_t kHeaderPoly = 0x385;
constexpr uint32_t kHeaderInit = 0x1A;
constexpr uint32_t kFramePoly = 0x5D6DCB;
constexpr uint32_t kFrameInitA = 0xFEDCBA;
constexpr uint32_t kFrameInitB = 0xABCDEF;

// One bit through a register of `width` bits with polynomial `poly`.
inline uint32_t Step(uint32_t crc, int width, uint32_t poly, int bit)
{
    const bool top = (crc >> (width - 1)) & 1;
    crc = (crc << 1) & ((1u << width) - 1);
    return top != (bit != 0) ? crc ^ poly : crc;
}

uint32_t Bits(const uint8_t *bits, size_t count, int width, uint32_t poly, uint32_t init);
inline uint32_t HeaderCrc(const uint8_t *bits, size_t count) { return Bits(bits, count, 11, kHeaderPoly, kHeaderInit); }
inline uint32_t FrameCrc(const uint8_t *bits, size_t count, bool channelB)
{
    return Bits(bits, count, 24, kFramePoly, channelB ? kFrameInitB : kFrameInitA);
}

} // namespace CrcFlexRay
