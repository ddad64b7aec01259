#pragma once
// The HID over I2C module's parameter set: its 432-byte parameter block (the common header, the
// channels and the address mode) and the buffer its firmware block is built in.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace HIDParamBlock {
constexpr int kSize = 432;
constexpr uint32_t kProtocolId = 2300;
constexpr int kExtPort = 8;
constexpr int kExtPortChMask = 30;   // u16
constexpr int kMarker = 408;         // i32, 5
constexpr int kScl = 412;
constexpr int kSda = 416;
constexpr int kAddrMode = 420;       // 0 7-bit, 1 8-bit, 2 10-bit
constexpr int kConstant4 = 424;
constexpr int kTenBitShown = 428;
constexpr int kFwBufferSize = 540;
constexpr int kFwBlockSize = 548;    // 8 zero bytes, then the buffer
} // namespace HIDParamBlock

class cHIDOverI2CParam : public cProtocolParam
{
public:
    static constexpr int kHwConfigSize = 390;

    cHIDOverI2CParam();

    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    // The 390-byte hardware block and the tag "HIDoverI2C" (11 bytes with its terminator; the
    // caller's tag buffer holds them); 0 (only the tag) for a null or short buffer, else 1.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    void SetDefaults();
    // A new 548-byte firmware block (the caller frees it with delete[]).
    uint8_t *NewFwBlock();

    int32_t AddrMode() const;
    bool ExtPort() const { return m_block[HIDParamBlock::kExtPort] != 0; }

private:
    uint8_t m_block[HIDParamBlock::kSize] = {};
    uint8_t m_fw[HIDParamBlock::kFwBufferSize] = {};
};
