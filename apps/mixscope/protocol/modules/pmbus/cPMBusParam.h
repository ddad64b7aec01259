#pragma once
// The PMBus module's parameter set: the SMBus family's 448-byte parameter block (the common
// header, the I2C bus part, PEC checking and the clock-stretching checks), the firmware-block
// holder of the PMBus trigger type and the buffer the firmware block is built in. PMBus starts
// on the instrument's own port.

#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"

#include <cstdint>

namespace PMBusParamBlock {
using namespace SMBusFamilyParamBlock;
constexpr uint32_t kProtocolId = 2350;
constexpr int kFwTrigType = 28;
} // namespace PMBusParamBlock

class cPMBusParam : public cSMBusFamilyParam
{
public:
    cPMBusParam();
    ~cPMBusParam() override;

    void SetDefaults() override;
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

protected:
    const char *HwConfigTag() const override { return "PMBus"; }
    void PutHwConfigWords(uint8_t *buffer) const override;
};
