#pragma once
// The SMBus module's parameter set: its 448-byte parameter block (the common header, the I2C bus
// part, the address mode, PEC checking and the clock-stretching checks), the firmware-block
// holder of the SMBus trigger type and the buffer the firmware block is built in. The block's
// layout and the firmware block are the SMBus family's: the PMBus module's parameter set keeps
// the same offsets and builds its firmware block through the same function.

#include "apps/mixscope/protocol/modules/common/cI2CFamilyParam.h"

#include <cstdint>

// The offsets every SMBus-family parameter block shares.
namespace SMBusFamilyParamBlock {
constexpr int kSize = 448;
using namespace I2CBusParamBlock;     // port, channels, address mode (8, 30, 408-420)
constexpr int kRemapFlags = 56;       // byte: bit 0 the channel-remap flag of the firmware block
constexpr int kPecOn = 424;           // i32
constexpr int kClkStretchOn = 428;    // byte: the page's "Clock Stretching" box
constexpr int kStretchCheck = 429;    // byte
constexpr int kTimeoutCheck = 430;    // byte
constexpr int kTimeoutNs = 432;       // i32, 0 to 67,108,860
constexpr int kViolationCheck = 436;  // byte
constexpr int kPeriodNs = 440;        // i32: sample period in ns, written on OK
constexpr int kFwBufferSize = 556;
} // namespace SMBusFamilyParamBlock

namespace SMBusParamBlock {
using namespace SMBusFamilyParamBlock;
constexpr uint32_t kSMBusProtocolId = 2390;
constexpr int kSMBusFwTrigType = 27;
} // namespace SMBusParamBlock

// The firmware block of the SMBus-family modules over any parameter set with the offsets above:
// built into fw (556 bytes); its length (307), or 0 when the holder has no block.
class cProtocolParam;
int BuildSMBusFamilyFwBlock(cProtocolParam &param, uint8_t *fw);

// What an SMBus-family parameter set holds: the block with the offsets above, PEC checking, the
// firmware-block holder of the module's trigger type and the buffer the firmware block is built
// in.
class cSMBusFamilyParam : public cI2CFamilyParam
{
public:
    ~cSMBusFamilyParam() override;

    // The firmware block into the own buffer; its length.
    int BuildFwConfig() { return BuildSMBusFamilyFwBlock(*this, m_fw); }
    const uint8_t *FwBuffer() const { return m_fw; }
    bool PecOn() const;

protected:
    explicit cSMBusFamilyParam(int fwTrigType);

private:
    uint8_t m_block[SMBusFamilyParamBlock::kSize] = {};
    uint8_t m_fw[SMBusFamilyParamBlock::kFwBufferSize] = {};
};

class cSMBusParam : public cSMBusFamilyParam
{
public:
    cSMBusParam();
    ~cSMBusParam() override;

    void SetDefaults() override;
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

protected:
    const char *HwConfigTag() const override { return "SMBus"; }
    void PutHwConfigWords(uint8_t *buffer) const override;
};
