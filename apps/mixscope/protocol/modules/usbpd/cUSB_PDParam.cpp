/*
 * Holds the module's settings in one byte block and derives from it the two blocks meant for the
 * instrument. SetDefaults gives the block a complete valid content, and LoadParam replaces that
 * with a stored one. BuildFwConfig and GetHwConfig only read the block, so they reflect whatever
 * was last written to it.
 */
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDParam.h"

#include "apps/mixscope/protocol/params/PAParamBlock.h"

#include <cmath>
#include <cstring>

namespace B = PAParamBlock;
namespace P = USB_PDParamBlock;

// The module's own fields begin where the common header ends, and the SVID count lies in the last
// 8 bytes: 680 + 8 = 688.
static_assert(P::kFwConstant == B::kHeaderLength && P::kSvidCount + 8 == P::kSize);
static_assert(P::kFwSize == P::kWorkSize + 8);

cUSB_PDParam::cUSB_PDParam() : cProtocolParam(m_block, P::kSize) { SetDefaults(); }

void cUSB_PDParam::SetDefaults()
{
    // Read before the block is wiped, so a protocol id already set survives a reset; a zero one
    // becomes kProtocolId.
    const uint32_t id = B::Get<uint32_t>(m_block, 4);
    std::memset(m_block, 0, sizeof m_block);
    ResetHeader(m_block, P::kSize, true);
    B::Put<uint32_t>(m_block, 4, id ? id : P::kProtocolId);
    m_block[P::kLocked] = 0;
    B::Put<uint16_t>(m_block, P::kThreshold, 500);
    m_block[P::kLayoutMark] = 0;
    B::Put<uint64_t>(m_block, P::kSampleRate, P::kDefaultRate);
    B::Put<int32_t>(m_block, P::kBitRate, P::kDefaultBitRate);
    m_block[P::kHeaderFlag] = 1;
    B::Put<uint16_t>(m_block, P::kHeaderField, 0xFFFF);
    B::Put<uint32_t>(m_block, P::kFwConstant, 6);
    B::Put<uint32_t>(m_block, P::kCc1, 0);
    B::Put<uint32_t>(m_block, P::kCc2, 1);
}

bool cUSB_PDParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cUSB_PDParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, 0);
}

int cUSB_PDParam::BuildFwConfig(uint8_t *out)
{
    std::memset(m_work, 0, sizeof m_work);
    m_work[0] = uint8_t(B::Get<uint32_t>(m_block, P::kCc1));
    m_work[1] = uint8_t(B::Get<uint32_t>(m_block, P::kCc2));
    const double rate = double(B::Get<uint64_t>(m_block, P::kSampleRate));
    const double bit = double(B::Get<int32_t>(m_block, P::kBitRate));
    // A stored rate the fields cannot hold (a block from elsewhere) gives their largest value.
    const auto clamped = [](double v, double most) { return v < most ? v : most; };
    // At the default 10 MHz and 600000 bit/s a bit lasts 16.67 samples, stored as 17, and a half
    // bit 8.33, stored as 8. The time-out is then 125 samples / 8 = 15.6, cut to 15. Rates of zero
    // or less leave all three fields 0 and avoid the division.
    uint16_t perBit = 0, perHalf = 0;
    if (bit > 0 && rate > 0) {
        perBit = uint16_t(clamped(std::trunc(rate / bit + 0.5), 65535));
        perHalf = uint16_t(clamped(std::trunc(rate / bit * 0.5 + 0.5), 65535));
    }
    B::Put<uint16_t>(m_work, 129, perBit);
    B::Put<uint16_t>(m_work, 131, perHalf);
    // Half-bit periods in 12.5 us: the receiver's idle time-out.
    if (rate > 0 && perHalf > 0)
        m_work[133] = uint8_t(clamped(std::trunc(12.5 / (1000000.0 / rate) / perHalf), 255));
    const uint32_t n = B::Get<uint32_t>(m_block, P::kFwConstant);
    // The default 6 gives 64 | 2 = 66. From 8 on the bit would not fit the byte, and only the 2
    // remains.
    m_work[134] = uint8_t((n < 8 ? (1u << n) : 0u) | 2u);
    m_work[135] = 0xC0;
    // Without an output buffer the work area is still rebuilt, for Work() to show.
    if (out) {
        std::memset(out, 0, size_t(P::kFwSize));
        std::memcpy(out + 8, m_work, sizeof m_work);
    }
    return P::kFwSize;
}

int cUSB_PDParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // Seven bytes with the terminating zero, written even when the buffer is then refused.
    if (tag)
        std::memcpy(tag, "USB PD", 7);
    if (!buffer || size < P::kHwSize / 2)
        return 0;
    uint8_t r[P::kHwSize] = {};
    r[0] = 1;
    B::Put<uint32_t>(r, 1, m_block[P::kShow5b] ? 0x80000000u : 0u);
    r[5] = 0x10;
    r[6] = 0x32;
    r[7] = 0x54;
    r[129] = 1;
    B::Put<uint16_t>(r, 130, 5);
    B::Put<uint16_t>(r, 132, uint16_t(B::Get<uint32_t>(m_block, P::kCc1)));
    B::Put<uint16_t>(r, 134, uint16_t(B::Get<uint32_t>(m_block, P::kCc2)));
    B::Put<uint16_t>(r, 388, 2);
    // The short form lacks only the value at 388, as the other fields set here lie below offset
    // 195.
    const int copy = size >= P::kHwSize ? P::kHwSize : P::kHwSize / 2;
    std::memcpy(buffer, r, size_t(copy));
    return copy;
}
