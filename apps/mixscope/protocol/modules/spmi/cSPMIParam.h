#pragma once
// The MIPI SPMI module's parameter set: its 488-byte parameter block (the common header, then
// the SCLK and SDATA channels, the packet trigger, the error triggers, the bus time-out, the
// arbitration and version choices and the packet condition of the trigger dialog), the
// firmware block of the instrument's SPMI trigger engine and the hardware configuration record.

#include "apps/mixscope/protocol/modules/common/cMipiTwoWireParam.h"

#include <cstdint>

namespace SPMIParamBlock {
constexpr int kSize = 488;
constexpr uint32_t kProtocolId = 2450;
constexpr int kTrigType = 30;
constexpr int kChannelBits = 30;        // u16: the SCLK and SDATA channel bits (set by the page)
constexpr int kSclkChannel = MipiTwoWireBlock::kSclkChannel;
constexpr int kSdataChannel = MipiTwoWireBlock::kSdataChannel;
constexpr int kTrigPacket = 416;        // byte: trigger on the packet condition
constexpr int kOptionA = 417;           // bytes 417..420: option flags no page sets
constexpr int kOptionB = 418;
constexpr int kOptionC = 419;
constexpr int kOptionD = 420;
constexpr int kTimeout = 424;           // i32: bus time-out in 5 ns steps, 0 to 32767
constexpr int kTrigCmdFrame = 428;      // bytes 428..434: the error triggers
constexpr int kTrigCmdParity = 429;
constexpr int kTrigAddrParity = 430;
constexpr int kTrigDataParity = 431;
constexpr int kTrigBusPark = 432;
constexpr int kTrigNack = 433;
constexpr int kTrigArbitration = 434;
constexpr int kArbitrationOff = 435;    // byte: sequences start without an arbitration phase
constexpr int kVersion = 436;           // i32: 0 "1.0", 1 "2.0"
constexpr int kPacketSet = 440;         // byte: the packet condition dialog was accepted
constexpr int kPacket = 441;            // 40 bytes, as the packet dialog keeps them
constexpr int kPacketSize = 40;
constexpr int kFwSize = 870;
constexpr int kFwLength = 464;
constexpr int kHwRecordSize = MipiTwoWireBlock::kHwRecordSize;
constexpr int kOptionsSize = 7;
constexpr int32_t kDefaultTimeout = 19200;   // 96 us
constexpr int kMaxTimeout = 32767;
constexpr uint64_t kDefaultRate = 500000000;
constexpr uint16_t kDefaultThreshold = 900;
constexpr uint32_t kMonitorWithoutTrigger = MipiTwoWireBlock::kMonitorWithoutTrigger;
} // namespace SPMIParamBlock

class cSPMIParam : public cMipiTwoWireParam
{
public:
    cSPMIParam();

    void SetDefaults() override;
    // The 7-byte option record of the firmware block.
    void BuildOptions(uint8_t (&options)[SPMIParamBlock::kOptionsSize]) const;
    // The 40-byte condition record: zero, or the packet condition with byte 0 cleared.
    void BuildCondition(uint8_t (&condition)[SPMIParamBlock::kPacketSize]) const;
    // True when neither an error trigger nor the packet trigger is chosen.
    bool NoCondition() const;

private:
    bool HasTriggerCondition() const override { return !NoCondition(); }
    const char *HwConfigTag() const override { return "MIPI SPMI"; }
    void PutHwConfigWords(uint8_t *buffer) const override;
    void BuildTriggerRecords(uint8_t *options, uint8_t *condition) const override;

    uint8_t m_block[SPMIParamBlock::kSize] = {};
    uint8_t m_fw[SPMIParamBlock::kFwSize] = {};
};
