/*
 * Keeps the I2S settings in one flat block and translates them into two other layouts, the
 * firmware block and the hardware block. Both are built from the current block contents at each
 * call, so changed settings take effect at the next build. Fields that could be out of range are
 * clamped or mapped to 0 while translating, and the stored values stay as they are.
 */
#include "apps/mixscope/protocol/modules/i2s/cI2SParam.h"

#include <algorithm>
#include <cstring>

namespace B = PAParamBlock;
namespace P = I2SParamBlock;

const int64_t kI2SSpeedRates[3] = {20000000, 100000000, 200000000};

cI2SParam::cI2SParam() : cProtocolParam(m_block, P::kSize) { SetDefaults(); }

cI2SParam::~cI2SParam() = default;

void cI2SParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    m_block[P::kExtPort] = 0;
    B::Put<uint16_t>(m_block, B::kThreshold134, 1600);
    // The default rate is not the default speed's: the rate follows the speed only after OK on
    // the page.
    SetSampleRate(10000000);
    m_block[B::kLaSideCapture] = 1;
    B::Put<int32_t>(m_block, P::kMarker, 6);
    B::Put<int32_t>(m_block, P::kClk, 0);
    B::Put<int32_t>(m_block, P::kWs, 1);
    B::Put<int32_t>(m_block, P::kData, 2);
    B::Put<int32_t>(m_block, P::kBitOrder, 0);
    B::Put<int32_t>(m_block, P::kClockEdge, 0);
    B::Put<int32_t>(m_block, P::kConstant1, 1);
    B::Put<int32_t>(m_block, P::kFraming, 0);
    B::Put<int32_t>(m_block, P::kUnused452, 0);
    // Stored as bits minus 1, so 15 means 16 data bits.
    B::Put<int32_t>(m_block, P::kDataBits, 15);
    B::Put<int32_t>(m_block, P::kSpeed, 0);
}

bool cI2SParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cI2SParam::GetSummary(char *buffer, int size)
{
    // Needs room for two bytes, though only the port byte is passed on.
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kExtPort]);
}

// Clamping comes before the increment: a stored 15 gives 16, a stored 40 gives 32 and a negative
// value gives 1.
int cI2SParam::DataBits() const { return std::clamp(B::Get<int32_t>(m_block, P::kDataBits), 0, 31) + 1; }

bool cI2SParam::LsbFirst() const { return B::Get<int32_t>(m_block, P::kBitOrder) == 1; }

uint8_t *cI2SParam::NewFwBlock()
{
    std::memset(m_fw, 0, sizeof m_fw);
    m_fw[0] = uint8_t(B::Get<int32_t>(m_block, P::kClk));
    m_fw[1] = uint8_t(B::Get<int32_t>(m_block, P::kWs));
    m_fw[2] = uint8_t(B::Get<int32_t>(m_block, P::kData));
    // Area offsets are block offsets minus the 8 leading bytes.
    const int32_t framing = B::Get<int32_t>(m_block, P::kFraming);
    const bool falling = B::Get<int32_t>(m_block, P::kClockEdge) == 1;
    // Bit 0x04 is set in every mode. Falling edge with PCM gives 0x08 + 0x04 + 0x02 = 0x0E; the
    // defaults give 0x04.
    m_fw[48 - 8] = uint8_t((falling ? 0x08 : 0) | 0x04 | (framing == 3 ? 0x02 : 0));
    B::Put<uint16_t>(m_fw, 49 - 8, framing == 1 || framing == 2 ? 0xFFFF : 0);
    m_fw[51 - 8] = uint8_t(DataBits() - 1);
    const int32_t marker = B::Get<int32_t>(m_block, P::kMarker);
    // The marker becomes a one-bit mask, so 6 gives 0x40. The range check keeps the shift inside
    // the byte.
    m_fw[96 - 8] = marker >= 0 && marker < 8 ? uint8_t(1u << marker) : 0;
    // The trailing parentheses zero the block, which leaves its 8 leading bytes at 0.
    auto *block = new uint8_t[P::kFwSize]();
    std::memcpy(block + 8, m_fw, sizeof m_fw);
    return block;
}

int cI2SParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // Four bytes are copied, the terminator included, so the tag buffer must hold at least 4.
    if (tag)
        std::memcpy(tag, "I2S", 4);
    if (!buffer || size < P::kHwConfigSize)
        return 0;
    std::memset(buffer, 0, P::kHwConfigSize);
    buffer[0] = 1;
    static const uint32_t kFramingCodes[4] = {0, 1, 4, 3};
    const int32_t framing = B::Get<int32_t>(m_block, P::kFraming);
    const uint32_t code = framing >= 0 && framing < 4 ? kFramingCodes[framing] : 0;
    // Data bits sit in the low bits, 0x12 from bit 16 and the framing code from bit 24. With 16
    // bits, I2S gives 0x00120010 and TDM, whose code is 4, gives 0x04120010.
    B::Put<uint32_t>(buffer, 1, uint32_t(DataBits()) | 0x12u << 16 | code << 24);
    buffer[129] = 1;
    B::Put<uint16_t>(buffer, 130, 1);
    B::Put<uint16_t>(buffer, 132, uint16_t(B::Get<int32_t>(m_block, P::kClk)));
    B::Put<uint16_t>(buffer, 134, uint16_t(B::Get<int32_t>(m_block, P::kWs)));
    B::Put<uint16_t>(buffer, 136, uint16_t(B::Get<int32_t>(m_block, P::kData)));
    B::Put<uint16_t>(buffer, 388, 3);
    return 1;
}
