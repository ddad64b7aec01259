#pragma once
// The MIPI RFFE module's parameter set: its 464-byte parameter block (the common header, then
// the SCLK and SDATA channels, the trigger-on choices, the sample-rate index and the packet
// condition the settings page keeps for the trigger dialog), the firmware block of the
// instrument's RFFE trigger engine and the hardware configuration record.

#include "apps/mixscope/protocol/modules/common/cMipiTwoWireParam.h"

#include <cstdint>

namespace RFFEParamBlock {
constexpr int kSize = 464;
constexpr uint32_t kProtocolId = 2510;
constexpr int kTrigType = 35;
constexpr int kSclkChannel = MipiTwoWireBlock::kSclkChannel;
constexpr int kSdataChannel = MipiTwoWireBlock::kSdataChannel;
constexpr int kConditionA = 416;        // byte: firmware condition bit 6 (no control sets it)
constexpr int kConditionB = 417;        // byte: firmware condition bit 5 (no control sets it)
constexpr int kTrigBusPark = 418;       // byte: bus park cycle error (bit 4)
constexpr int kTrigParity = 419;        // byte: parity error (bit 3)
constexpr int kTrigFrame = 420;         // byte: frame error (bit 2)
constexpr int kTrigPacket = 421;        // byte: the packet condition
constexpr int kRateIndex = 424;         // i32: 0 200 MHz, 1 250 MHz, 2 500 MHz, 3 1 GHz
constexpr int kPacketDefined = 428;     // byte: the packet record holds a condition
constexpr int kPacket = 429;            // 26 bytes, as the packet dialog keeps them
constexpr int kPacketSize = 26;
constexpr int kPacketNameIndex = 456;   // i32: the condition's command name, 0 to 14
constexpr int kFwSize = 638;
constexpr int kHwRecordSize = MipiTwoWireBlock::kHwRecordSize;
constexpr int kRateCount = 4;
constexpr uint64_t kDefaultRate = 200000000;
constexpr uint16_t kDefaultThreshold = 900;
constexpr uint32_t kMonitorWithoutTrigger = MipiTwoWireBlock::kMonitorWithoutTrigger;
} // namespace RFFEParamBlock

// The sample rate of a rate index (0 to 3); index 0's rate outside the list.
uint64_t RFFESampleRateOf(int index);

class cRFFEParam : public cMipiTwoWireParam
{
public:
    cRFFEParam();

    void SetDefaults() override;
    bool HasCondition() const;

private:
    bool HasTriggerCondition() const override { return HasCondition(); }
    const char *HwConfigTag() const override { return "MIPI RFFE"; }
    void PutHwConfigWords(uint8_t *buffer) const override;
    void BuildTriggerRecords(uint8_t *options, uint8_t *condition) const override;

    uint8_t m_block[RFFEParamBlock::kSize] = {};
    uint8_t m_fw[RFFEParamBlock::kFwSize] = {};
};
