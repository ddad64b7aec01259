#pragma once
// The USB 1.1 module's parameter set: its 424-byte parameter block (the common header, then the
// speed and the D+ and D- channels), the 544-byte firmware block of the instrument's USB
// receiver and the 390-byte hardware block describing the decoder.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace USB11ParamBlock {
constexpr int kSize = 424;
constexpr uint32_t kProtocolId = 2400;   // 0x960
constexpr int kPort = 8;                 // byte: the channel widget's port choice
constexpr int kThreshold = 10;           // u16 mV
constexpr int kHeaderFlags = 48;         // byte
constexpr int kExponent = 408;           // i32: firmware byte 140 is 1 << n (6)
constexpr int kSpeed = 412;              // i32: 0 low speed, 1 full speed
constexpr int kDpChannel = 416;          // i32
constexpr int kDmChannel = 420;          // i32
constexpr int kFwSize = 544;
constexpr int kWorkSize = 536;           // the firmware block after its 8-byte header
constexpr int kHwSize = 390;
constexpr uint32_t kFullSpeed = 12000000, kLowSpeed = 1500000;
constexpr uint64_t kFullSpeedRate = 200000000, kLowSpeedRate = 100000000;
} // namespace USB11ParamBlock

class cUSB11Param : public cProtocolParam
{
public:
    cUSB11Param();
    ~cUSB11Param() override;

    // Null: the defaults (true); otherwise the core's copy.
    bool LoadParam(const uint8_t *stored) override;
    // 1 when the port choice is set, else 0, then a zero byte.
    bool GetSummary(char *buffer, int size) override;
    // The 390-byte block, and "USB1.1" into tag when given; 1, or 0 for a missing or short buffer.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    void SetDefaults();
    // Builds the firmware block (8 zero bytes, then the work area); its length, 544.
    int BuildFwConfig(uint8_t *out);
    const uint8_t *FwArea() const { return m_work; }

    int32_t Field(int offset) const;
    void SetField(int offset, int32_t value);
    bool FullSpeed() const { return Field(USB11ParamBlock::kSpeed) != 0; }

private:
    uint8_t m_block[USB11ParamBlock::kSize] = {};
    uint8_t m_work[USB11ParamBlock::kWorkSize] = {};
};
