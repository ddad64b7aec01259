#pragma once
// The SMBus module's parameter set: its 448-byte parameter block (the common header, the I2C bus
// part, the address mode, PEC checking and the clock-stretching checks at the PMBus module's
// offsets), the firmware-block holder of the SMBus trigger type and the buffer the firmware
// block is built in, shared in form with the PMBus module.

#include "apps/mixscope/protocol/modules/pmbus/cPMBusParam.h"

#include <cstdint>

namespace SMBusParamBlock {
using namespace PMBusParamBlock;
constexpr uint32_t kSMBusProtocolId = 2390;
constexpr int kSMBusFwTrigType = 27;
} // namespace SMBusParamBlock

class cSMBusParam : public cI2CFamilyParam
{
public:
    cSMBusParam();
    ~cSMBusParam() override;

    void SetDefaults() override;
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;
    // The firmware block into the own buffer; its length.
    int BuildFwConfig() { return BuildSMBusFamilyFwBlock(*this, m_fw); }
    const uint8_t *FwBuffer() const { return m_fw; }
    bool PecOn() const;

protected:
    const char *HwConfigTag() const override { return "SMBus"; }
    void PutHwConfigWords(uint8_t *buffer) const override;

private:
    uint8_t m_block[PMBusParamBlock::kSize] = {};
    uint8_t m_fw[PMBusParamBlock::kFwBufferSize] = {};
};
