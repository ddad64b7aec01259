#pragma once
// The SPI module's parameter set: its 480-byte parameter block (the common header, then the four
// channels, bit order, chip-select polarity, clock edge, data bits, idle time, capture speed and
// word wrap), the 390-byte hardware block and the 798-byte firmware block it builds for every
// capture.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace SPIParamBlock {
constexpr int kSize = 480;
constexpr uint32_t kProtocolId = 2260;
constexpr int kPort = 8;             // byte: always 0, the module uses the LA channels
constexpr int kExponent = 408;       // i32: the firmware's byte 191 is 1 << n (3)
constexpr int kClk = 412;            // i32
constexpr int kCs = 416;             // i32
constexpr int kSdi = 420;            // i32
constexpr int kSdo = 424;            // i32
constexpr int kBitOrder = 440;       // i32: 0 MSB first, 1 LSB first
constexpr int kChipSelect = 444;     // i32: 0 active low, 1 active high
constexpr int kClockLatch = 448;     // i32: 0 rising edge, 1 falling edge
constexpr int kDataBits = 452;       // i32: 4 to 8
constexpr int kField456 = 456;       // i32: 3 bits handed to the firmware as they are
constexpr int kField460 = 460;       // i32: likewise
constexpr int kIdleTime = 464;       // i32 ns
constexpr int kSpeed = 468;          // i32: index into kSPISpeedRates
constexpr int kWordWrap = 472;       // i32: 0 eight words per record, 1 1024
constexpr int kWorkSize = 790;
constexpr int kFwSize = 798;
constexpr int kHwSize = 390;
constexpr uint64_t kDefaultRate = 10000000;
} // namespace SPIParamBlock

// The capture rate of each speed choice of the page (the fifth entry is never offered).
extern const int64_t kSPISpeedRates[5];

class cSPIParam : public cProtocolParam
{
public:
    cSPIParam();
    ~cSPIParam() override;

    // Null: the defaults (true); else the core's copy of a stored block.
    bool LoadParam(const uint8_t *stored) override;
    // The port byte.
    bool GetSummary(char *buffer, int size) override;
    // The 390-byte hardware block and the tag "SPI"; 0 (only the tag written) for a null or
    // short buffer, else 1.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    void SetDefaults();
    // Rebuilds the work area and returns a new 798-byte block (8 zero bytes, then the area); the
    // caller frees it with delete[].
    uint8_t *NewFwBlock();
    const uint8_t *FwArea() const { return m_work; }

    int32_t Field(int offset) const;
    void SetField(int offset, int32_t value);
    // Data bits clamped to 1..8 (a stored block may hold anything).
    int DataBits() const;
    bool LsbFirst() const { return Field(SPIParamBlock::kBitOrder) == 1; }
    // Words per record: 8, or 1024 with word wrap 1.
    int WrapLength() const { return Field(SPIParamBlock::kWordWrap) == 1 ? 1024 : 8; }

private:
    uint8_t m_block[SPIParamBlock::kSize] = {};
    uint8_t m_work[SPIParamBlock::kWorkSize] = {};
};
