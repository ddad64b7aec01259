/*
 * Keeps the I2C settings in one byte block and translates them into the two forms sent on: the
 * hardware configuration words and the firmware block. BuildFwConfig reads the block afresh on
 * each call, so changed settings take effect only after it is called again.
 */
#include "apps/mixscope/protocol/modules/i2c/cI2CParam.h"

#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"
#include "common/triggers/I2CFamilyRecord.h"

#include <cstring>

namespace B = PAParamBlock;
namespace P = I2CParamBlock;

const int64_t kI2CSampleRates[6] = {1000000, 2000000, 5000000, 10000000, 20000000, 50000000};

cI2CParam::cI2CParam() : cI2CFamilyParam(m_block, P::kSize)
{
    SetFwBlockHolder(std::make_unique<ClauseFwBlockHolder>(P::kFwTrigType));
    SetDefaults();
}

cI2CParam::~cI2CParam() = default;

void cI2CParam::SetDefaults()
{
    // The header reset clears the extended-port byte: the defaults are on the LA port.
    SetBusDefaults();
    B::Put<uint16_t>(m_block, P::kExtPortChMask, 0x0FFF);
    // Index 2 selects 5 MHz in kI2CSampleRates.
    B::Put<int32_t>(m_block, P::kRateIndex, 2);
}

void cI2CParam::PutHwConfigWords(uint8_t *buffer) const
{
    const int32_t mode = AddrMode();
    // The three words go to bytes 1 to 12; byte 0 is left as the caller set it.
    B::Put<uint32_t>(buffer, 1, mode == 1 ? 0x40000E00u : mode == 2 ? 0x20000E00u : 0x80000E00u);
    B::Put<uint32_t>(buffer, 5, 0xAB8CF645u);
    B::Put<uint32_t>(buffer, 9, 17);
}

int cI2CParam::BuildFwConfig()
{
    std::memset(m_fw, 0, sizeof m_fw);
    uint8_t channels[2];
    FwChannels(channels);
    uint8_t params[26] = {};
    const bool stretch = m_block[P::kStretchCheck] != 0;
    const bool timeout = m_block[P::kTimeoutCheck] != 0;
    const bool violation = m_block[P::kViolationCheck] != 0;
    // Stretch and violation share bit 0x80: stretch alone gives 0xA0, violation alone 0x88, both
    // 0xA8, and timeout adds 0x50.
    params[3] = uint8_t((stretch || violation ? 0x80 : 0) | (timeout ? 0x40 : 0) | (stretch ? 0x20 : 0) |
                        (timeout ? 0x10 : 0) | (violation ? 0x08 : 0));
    const int32_t timeoutNs = B::Get<int32_t>(m_block, P::kTimeoutNs);
    // The division drops the remainder: 700 ns at a 200 ns period becomes 3 samples, stored low
    // byte first in 24 bits.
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
