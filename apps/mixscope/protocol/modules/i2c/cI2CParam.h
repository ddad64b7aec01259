#pragma once
// The I2C module's parameter set: its 464-byte parameter block (the common header, then the
// channels, address mode, clock-stretching checks and sample-rate choice), the firmware-block
// holder of the I2C trigger type and the buffer the firmware block is built in.

#include "apps/mixscope/protocol/modules/common/cI2CFamilyParam.h"

#include <cstdint>

namespace I2CParamBlock {
constexpr int kSize = 464;
constexpr uint32_t kProtocolId = 2240;
using namespace I2CBusParamBlock;    // port, channels, address mode (8, 30, 408-428)
constexpr int kColumnLayout = 14;     // byte: 32 once confirmed or captured (the Error column)
constexpr int kRemapFlags = 56;       // byte: bit 0 the channel-remap flag of the firmware block
constexpr int kClkStretchOn = 432;    // byte: the page's "Clock Stretching" box
constexpr int kStretchCheck = 433;    // byte
constexpr int kTimeoutCheck = 434;    // byte
constexpr int kTimeoutNs = 436;       // i32, 0 to 67,108,860
constexpr int kViolationCheck = 440;  // byte
constexpr int kPeriodNs = 444;        // i32: sample period in ns, written on OK
constexpr int kRateIndex = 456;       // i32 into kI2CSampleRates
constexpr int kFwBufferSize = 556;
constexpr int kFwTrigType = 9;
} // namespace I2CParamBlock

// The page's sample rates, by rate index.
extern const int64_t kI2CSampleRates[6];

class cI2CParam : public cI2CFamilyParam
{
public:
    cI2CParam();
    ~cI2CParam() override;

    void SetDefaults() override;
    // Builds the 307-byte firmware block into the buffer; its length (0 when it fails).
    int BuildFwConfig();
    const uint8_t *FwBuffer() const { return m_fw; }

protected:
    // Tag "I2C".
    const char *HwConfigTag() const override { return "I2C"; }
    void PutHwConfigWords(uint8_t *buffer) const override;

private:
    uint8_t m_block[I2CParamBlock::kSize] = {};
    uint8_t m_fw[I2CParamBlock::kFwBufferSize] = {};
};
