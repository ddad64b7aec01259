#pragma once
// The HID over I2C module's parameter set: its 432-byte parameter block (the common header, the
// channels and the address mode) and the buffer its firmware block is built in.

#include "apps/mixscope/protocol/modules/common/cI2CFamilyParam.h"

#include <cstdint>

namespace HIDParamBlock {
constexpr int kSize = 432;
constexpr uint32_t kProtocolId = 2300;
using namespace I2CBusParamBlock;   // port, channels, address mode (8, 30, 408-428)
constexpr int kFwBufferSize = 540;
constexpr int kFwBlockSize = 548;    // 8 zero bytes, then the buffer
} // namespace HIDParamBlock

class cHIDOverI2CParam : public cI2CFamilyParam
{
public:
    cHIDOverI2CParam();

    void SetDefaults() override;
    // A new 548-byte firmware block (the caller frees it with delete[]).
    uint8_t *NewFwBlock();

protected:
    // Tag "HIDoverI2C" (11 bytes with its terminator).
    const char *HwConfigTag() const override { return "HIDoverI2C"; }
    void PutHwConfigWords(uint8_t *buffer) const override;

private:
    uint8_t m_block[HIDParamBlock::kSize] = {};
    uint8_t m_fw[HIDParamBlock::kFwBufferSize] = {};
};
