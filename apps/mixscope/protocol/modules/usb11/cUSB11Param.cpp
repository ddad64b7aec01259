/*
 * Keeps the module's settings in one byte block and derives two more blocks from it, the
 * receiver's configuration and the decoder's description. The constructor and a null stored block
 * both lead to the defaults. The two builders read speed and channels from the block when they are
 * called, so a later change to a field needs a new build.
 */
#include "apps/mixscope/protocol/modules/usb11/cUSB11Param.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = USB11ParamBlock;

static_assert(P::kExponent == B::kHeaderLength && P::kDmChannel + 4 == P::kSize);
static_assert(P::kFwSize == P::kWorkSize + 8);

cUSB11Param::cUSB11Param() : cProtocolParam(m_block, P::kSize) { SetDefaults(); }

cUSB11Param::~cUSB11Param() = default;

int32_t cUSB11Param::Field(int offset) const { return B::Get<int32_t>(m_block, offset); }
void cUSB11Param::SetField(int offset, int32_t value) { B::Put<int32_t>(m_block, offset, value); }

void cUSB11Param::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    m_block[P::kPort] = 0;
    B::Put<uint16_t>(m_block, P::kThreshold, 1600);
    m_block[B::kLaSideCapture] = 1;
    B::Put<uint64_t>(m_block, B::kChannelMask, ~uint64_t(0));
    B::Put<uint64_t>(m_block, B::kSecondMask, ~uint64_t(0));
    // Sets bit 0, clears bits 1 to 3 and keeps the upper four, so 0xFF would become 0xF1.
    m_block[P::kHeaderFlags] = uint8_t((m_block[P::kHeaderFlags] & ~0x0Eu) | 1u);
    SetField(P::kExponent, 6);
    SetField(P::kSpeed, 1);
    SetField(P::kDpChannel, 0);
    SetField(P::kDmChannel, 1);
    SetSampleRate(P::kFullSpeedRate);
    SetBitRate(P::kFullSpeed);
}

bool cUSB11Param::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cUSB11Param::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kPort] ? 1 : 0);
}

int cUSB11Param::BuildFwConfig(uint8_t *out)
{
    std::memset(m_work, 0, sizeof m_work);
    // Area offsets are block offsets minus the 8 leading bytes.
    m_work[0] = uint8_t(Field(P::kDpChannel));
    m_work[1] = uint8_t(Field(P::kDmChannel));
    const bool full = FullSpeed();
    // Full speed divides by the low-speed rate, not its own: 200000000 / 1500000 gives 133
    // samples.
    const uint64_t perBit = full ? SampleRate() / P::kLowSpeed : SamplesPerBit();
    const uint8_t b137 = uint8_t(perBit);
    m_work[137 - 8] = b137;
    // Half a bit, rounded up for odd counts: 133 gives 67.
    m_work[138 - 8] = uint8_t(double(b137) * 0.5 + 0.5);
    // Gives 3 for full speed and 1 for low speed.
    m_work[139 - 8] = uint8_t((1u << (full ? 1 : 0)) | 1u);
    // A stored block may hold any exponent: only 0 to 7 give a bit of the byte.
    const int32_t n = Field(P::kExponent);
    m_work[140 - 8] = n >= 0 && n < 8 ? uint8_t(1u << n) : 0;
    // The work area is rebuilt even for a null pointer, and FwArea() then shows it; otherwise the
    // target must hold 544 bytes, as no size is passed.
    if (out) {
        std::memset(out, 0, 8);
        std::memcpy(out + 8, m_work, sizeof m_work);
    }
    return P::kFwSize;
}

int cUSB11Param::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // Seven bytes include the closing zero; the tag is written even when the buffer is then
    // refused.
    if (tag)
        std::memcpy(tag, "USB1.1", 7);
    if (!buffer || size < P::kHwSize)
        return 0;
    uint8_t r[P::kHwSize] = {};
    r[0] = 1;
    B::Put<uint32_t>(r, 1, 0);
    B::Put<uint32_t>(r, 5, 0x5396BACDu);
    B::Put<uint32_t>(r, 9, 0x872190u);
    r[129] = 1;
    B::Put<uint16_t>(r, 130, FullSpeed() ? 5 : 3);
    B::Put<uint16_t>(r, 132, uint16_t(Field(P::kDpChannel)));
    B::Put<uint16_t>(r, 134, uint16_t(Field(P::kDmChannel)));
    B::Put<uint16_t>(r, 388, 2);
    std::memcpy(buffer, r, sizeof r);
    return 1;
}
