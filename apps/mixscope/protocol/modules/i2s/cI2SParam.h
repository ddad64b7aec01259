#pragma once
// The I2S module's parameter set: its 464-byte parameter block (the common header, then the
// three channels, bit order, clock edge, framing mode, data bits and speed), the firmware block
// it builds for every capture and the 390-byte hardware block.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace I2SParamBlock {
constexpr int kSize = 464;
constexpr uint32_t kProtocolId = 2310;
constexpr int kExtPort = 8;          // byte: always 0, the module uses the LA channels
constexpr int kMarker = 408;         // i32, always 6
constexpr int kClk = 412;            // i32: bit clock channel
constexpr int kWs = 416;             // i32: word-select channel
constexpr int kData = 420;           // i32: data channel
constexpr int kBitOrder = 436;       // i32: 0 MSB first, 1 LSB first
constexpr int kClockEdge = 440;      // i32: 0 latched on the rising edge, 1 on the falling edge
constexpr int kConstant1 = 444;      // i32, always 1
constexpr int kFraming = 448;        // i32: 0 I2S, 1 left-justified, 2 TDM, 3 PCM
constexpr int kUnused452 = 452;      // i32, 0
constexpr int kDataBits = 456;       // i32: data bits per sample word minus 1 (0 to 31)
constexpr int kSpeed = 460;          // i32: index into kI2SSpeedRates
constexpr int kFwAreaSize = 98;      // the firmware block after its 8 leading zero bytes
constexpr int kFwSize = 106;
constexpr int kHwConfigSize = 390;
} // namespace I2SParamBlock

// The capture rate of each speed index of the page ("2 Mhz", "10 MHz", "50 MHz").
extern const int64_t kI2SSpeedRates[3];

class cI2SParam : public cProtocolParam
{
public:
    cI2SParam();
    ~cI2SParam() override;

    // Null: the defaults (true); else the core's copy of a stored block.
    bool LoadParam(const uint8_t *stored) override;
    // The extended-port byte.
    bool GetSummary(char *buffer, int size) override;
    // The 390-byte hardware block and the tag "I2S"; 0 (only the tag written) for a null or short
    // buffer, else 1.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    void SetDefaults();
    // Rebuilds the firmware area and returns a new 106-byte block (8 zero bytes, then the area);
    // the caller frees it with delete[].
    uint8_t *NewFwBlock();
    const uint8_t *FwArea() const { return m_fw; }

    // The block's data bits per sample word (1 to 32; a stored field outside 0-31 is read at its
    // nearest end).
    int DataBits() const;
    bool LsbFirst() const;

private:
    uint8_t m_block[I2SParamBlock::kSize] = {};
    uint8_t m_fw[I2SParamBlock::kFwAreaSize] = {};
};
