#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CParam.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = HIDParamBlock;

cHIDOverI2CParam::cHIDOverI2CParam() : cProtocolParam(m_block, P::kSize) { SetDefaults(); }

void cHIDOverI2CParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    m_block[B::kLaSideCapture] = 1;
    SetSampleRate(50000000);
    B::Put<uint16_t>(m_block, B::kThreshold134, 1600);
    B::Put<uint16_t>(m_block, B::kThreshold2, 1600);
    B::Put<int32_t>(m_block, P::kMarker, 5);
    B::Put<int32_t>(m_block, P::kScl, 0);
    B::Put<int32_t>(m_block, P::kSda, 1);
    B::Put<int32_t>(m_block, P::kAddrMode, 0);
    B::Put<int32_t>(m_block, P::kConstant4, 4);
}

bool cHIDOverI2CParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cHIDOverI2CParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kExtPort]);
}

int32_t cHIDOverI2CParam::AddrMode() const { return B::Get<int32_t>(m_block, P::kAddrMode); }

int cHIDOverI2CParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    if (tag)
        std::memcpy(tag, "HIDoverI2C", 11);
    if (!buffer || size < kHwConfigSize)
        return 0;
    std::memset(buffer, 0, kHwConfigSize);
    const int32_t mode = AddrMode();
    buffer[0] = 1;
    B::Put<uint32_t>(buffer, 5, 0x06ED3415u);
    B::Put<uint32_t>(buffer, 9, 8u | (mode == 1 ? 2u : mode == 2 ? 4u : 1u));
    buffer[129] = 1;
    B::Put<uint16_t>(buffer, 130, 1);
    const bool ext = ExtPort();
    B::Put<uint16_t>(buffer, 132, uint16_t(ext ? 9 : B::Get<int32_t>(m_block, P::kScl)));
    B::Put<uint16_t>(buffer, 134, uint16_t(ext ? 10 : B::Get<int32_t>(m_block, P::kSda)));
    B::Put<uint16_t>(buffer, 388, 2);
    return 1;
}

uint8_t *cHIDOverI2CParam::NewFwBlock()
{
    std::memset(m_fw, 0, sizeof m_fw);
    const bool ext = ExtPort();
    m_fw[0] = uint8_t(ext ? 14 : B::Get<int32_t>(m_block, P::kScl));
    m_fw[1] = uint8_t(ext ? 15 : B::Get<int32_t>(m_block, P::kSda));
    m_fw[128] = uint8_t(1u << (m_block[P::kMarker] & 7));
    m_fw[124] = 0;
    auto *block = new uint8_t[P::kFwBlockSize]();
    std::memcpy(block + 8, m_fw, sizeof m_fw);
    return block;
}
