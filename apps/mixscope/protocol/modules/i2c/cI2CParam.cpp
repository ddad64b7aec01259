#include "apps/mixscope/protocol/modules/i2c/cI2CParam.h"

#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"
#include "common/triggers/I2CFamilyRecord.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = I2CParamBlock;

const int64_t kI2CSampleRates[6] = {1000000, 2000000, 5000000, 10000000, 20000000, 50000000};

cI2CParam::cI2CParam() : cProtocolParam(m_block, P::kSize)
{
    SetFwBlockHolder(std::make_unique<ClauseFwBlockHolder>(P::kFwTrigType));
    SetDefaults();
}

cI2CParam::~cI2CParam() = default;

void cI2CParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    m_block[B::kLaSideCapture] = 1;
    const bool ext = ExtPort();
    B::Put<int32_t>(m_block, P::kScl, ext ? 14 : 0);
    B::Put<int32_t>(m_block, P::kSda, ext ? 15 : 1);
    B::Put<uint16_t>(m_block, P::kExtPortChMask, ext ? 0xC000 : 0x0FFF);
    SetSampleRate(50000000);
    B::Put<uint16_t>(m_block, B::kThreshold134, 1600);
    B::Put<uint16_t>(m_block, B::kThreshold2, 1600);
    B::Put<int32_t>(m_block, P::kMarker, 5);
    B::Put<int32_t>(m_block, P::kAddrMode, 0);
    B::Put<int32_t>(m_block, P::kConstant4, 4);
    B::Put<int32_t>(m_block, P::kRateIndex, 2);
}

bool cI2CParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cI2CParam::GetSummary(char *buffer, int size)
{
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kExtPort]);
}

int32_t cI2CParam::AddrMode() const { return B::Get<int32_t>(m_block, P::kAddrMode); }

int cI2CParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    if (tag)
        std::memcpy(tag, "I2C", 4);
    if (!buffer || size < kHwConfigSize)
        return 0;
    std::memset(buffer, 0, kHwConfigSize);
    const int32_t mode = AddrMode();
    buffer[0] = 1;
    B::Put<uint32_t>(buffer, 1, mode == 1 ? 0x40000E00u : mode == 2 ? 0x20000E00u : 0x80000E00u);
    B::Put<uint32_t>(buffer, 5, 0xAB8CF645u);
    B::Put<uint32_t>(buffer, 9, 17);
    buffer[129] = 1;
    B::Put<uint16_t>(buffer, 130, 1);
    const bool ext = ExtPort();
    B::Put<uint16_t>(buffer, 132, uint16_t(ext ? 9 : B::Get<int32_t>(m_block, P::kScl)));
    B::Put<uint16_t>(buffer, 134, uint16_t(ext ? 10 : B::Get<int32_t>(m_block, P::kSda)));
    B::Put<uint16_t>(buffer, 388, 2);
    return 1;
}

int cI2CParam::BuildFwConfig()
{
    std::memset(m_fw, 0, sizeof m_fw);
    const bool ext = ExtPort();
    uint8_t channels[2];
    channels[0] = uint8_t(ext ? 14 : B::Get<int32_t>(m_block, P::kScl));
    channels[1] = uint8_t(ext ? 15 : B::Get<int32_t>(m_block, P::kSda));
    uint8_t params[26] = {};
    const bool stretch = m_block[P::kStretchCheck] != 0;
    const bool timeout = m_block[P::kTimeoutCheck] != 0;
    const bool violation = m_block[P::kViolationCheck] != 0;
    params[3] = uint8_t((stretch || violation ? 0x80 : 0) | (timeout ? 0x40 : 0) | (stretch ? 0x20 : 0) |
                        (timeout ? 0x10 : 0) | (violation ? 0x08 : 0));
    const int32_t timeoutNs = B::Get<int32_t>(m_block, P::kTimeoutNs);
    const int32_t samples = timeoutNs / int32_t(jx::triggers::SamplePeriodNs(int64_t(SampleRate())));
    params[4] = uint8_t(samples);
    params[5] = uint8_t(samples >> 8);
    params[6] = uint8_t(samples >> 16);
    const uint8_t conditions[18] = {};
    ClauseFwBlockHolder *holder = FwBlockHolder();
    if (!holder)
        return 0;
    return BuildClauseFwBlock(*holder, m_fw, sizeof m_fw, channels, 2, params, conditions, 0,
                              (m_block[P::kRemapFlags] & 1) != 0);
}
