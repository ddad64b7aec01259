#pragma once
// What the I2C-family modules' parameter sets share: the I2C bus part of their parameter
// blocks (port, channels, address mode and the two constants after the common header), its
// defaults, the null-block load, the one-byte summary, the firmware's SCL and SDA channels and
// the frame of the 390-byte hardware block. Each module adds its own bytes and words.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace I2CBusParamBlock {
constexpr int kExtPort = 8;           // byte: 1 = SCL/SDA on the extended port (channels 14, 15)
constexpr int kExtPortChMask = 30;    // u16
constexpr int kMarker = 408;          // i32, always 5
constexpr int kScl = 412;             // i32
constexpr int kSda = 416;             // i32
constexpr int kAddrMode = 420;        // i32: 0 7-bit, 1 8-bit (R/W in the address), 2 10-bit
constexpr int kConstant4 = 424;       // i32, always 4
constexpr int kTenBitShown = 428;     // i32: the parser's last frame was shown as 10-bit
} // namespace I2CBusParamBlock

class cI2CFamilyParam : public cProtocolParam
{
public:
    static constexpr int kHwConfigSize = 390;

    // Null: the defaults (true); else the core's copy of a stored block.
    bool LoadParam(const uint8_t *stored) override;
    // The extended-port byte.
    bool GetSummary(char *buffer, int size) override;
    // The 390-byte hardware block and the module's tag (with its terminator; the caller's tag
    // buffer holds it); 0 (only the tag written) for a null or short buffer, else 1.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    virtual void SetDefaults() = 0;

    int32_t AddrMode() const;
    bool ExtPort() const { return Block()[I2CBusParamBlock::kExtPort] != 0; }

protected:
    cI2CFamilyParam(uint8_t *block, int size);

    // The header reset, LA-side capture at 50 MHz, 1600 mV thresholds, marker 5, SCL 0 and
    // SDA 1, 7-bit addressing and the constant 4.
    void SetBusDefaults();
    // SCL and SDA for the firmware: 14 and 15 on the extended port, else the block's channels.
    void FwChannels(uint8_t channels[2]) const;

    virtual const char *HwConfigTag() const = 0;
    // The module's words of the hardware block, into the cleared buffer.
    virtual void PutHwConfigWords(uint8_t *buffer) const = 0;
};
