#pragma once
// The I2C module's parameter set: its 464-byte parameter block (the common header, then the
// channels, address mode, clock-stretching checks and sample-rate choice), the firmware-block
// holder of the I2C trigger type and the buffer the firmware block is built in.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace I2CParamBlock {
constexpr int kSize = 464;
constexpr uint32_t kProtocolId = 2240;
constexpr int kExtPort = 8;           // byte: 1 = SCL/SDA on the extended port (channels 14, 15)
constexpr int kColumnLayout = 14;     // byte: 32 once confirmed or captured (the Error column)
constexpr int kExtPortChMask = 30;    // u16
constexpr int kRemapFlags = 56;       // byte: bit 0 the channel-remap flag of the firmware block
constexpr int kMarker = 408;          // i32, always 5
constexpr int kScl = 412;             // i32
constexpr int kSda = 416;             // i32
constexpr int kAddrMode = 420;        // i32: 0 7-bit, 1 8-bit (R/W in the address), 2 10-bit
constexpr int kConstant4 = 424;       // i32, always 4
constexpr int kTenBitShown = 428;     // i32: the parser's last frame was shown as 10-bit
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

class cI2CParam : public cProtocolParam
{
public:
    static constexpr int kHwConfigSize = 390;

    cI2CParam();
    ~cI2CParam() override;

    // Null: the defaults (true); else the core's copy of a stored block.
    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    // The 390-byte hardware block and the tag "I2C"; 0 (only the tag written) for a null or short
    // buffer, else 1.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    void SetDefaults();
    // Builds the 307-byte firmware block into the buffer; its length (0 when it fails).
    int BuildFwConfig();
    const uint8_t *FwBuffer() const { return m_fw; }

    int32_t AddrMode() const;
    bool ExtPort() const { return m_block[I2CParamBlock::kExtPort] != 0; }

private:
    uint8_t m_block[I2CParamBlock::kSize] = {};
    uint8_t m_fw[I2CParamBlock::kFwBufferSize] = {};
};
