#pragma once
// The 10BASE-T1S module's parameter set: its 496-byte parameter block (the common header, then
// the preamble counts, the reference positions, the bus channel, the trigger event word and the
// packet condition of the packet dialog), the hardware configuration record and the firmware
// trigger block of the instrument's 10BASE-T1S engine.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace XBaseT1SParamBlock {
constexpr int kSize = 496;
constexpr uint32_t kProtocolId = 68158740;
constexpr int kTrigType = 48;
constexpr int kPort = 8;               // byte: the bus is read through the instrument's port
constexpr int kThreshold = 10;         // u16 mV
constexpr int kPortWord = 30;          // u16: 0xC000 with the port
constexpr int kHeaderFlags = 48;       // byte
constexpr int kCapabilities = 52;      // u32: bit 6 the instrument has the protocol port
constexpr int kChannelMapFlag = 56;    // byte, bit 0
constexpr int kPreambleMax = 412;      // i32, 1 to 16
constexpr int kPreambleMin = 416;      // i32, 1 to 16
constexpr int kRef1 = 420;             // i32 ps
constexpr int kRef2 = 424;             // i32 ps
constexpr int kChannel = 428;          // i32 (15 with the port)
constexpr int kEvents = 432;           // u32 event word
constexpr int kConditionEdited = 436;  // byte
constexpr int kCondition = 437;        // 52 bytes, the packet dialog's condition
constexpr int kConditionSize = 52;
constexpr int kFwSize = 564;
constexpr int kFwBuffer = 566;
constexpr int kHwSize = 390;
constexpr int kParamBytes = 11;
constexpr uint32_t kCapabilityPort = 1u << 6;
constexpr uint64_t kDefaultRate = 200000000;
constexpr uint16_t kDefaultThreshold = 1600;
constexpr uint32_t kMonitorWithoutTrigger = 0x12349876;
constexpr uint32_t kEventPacket = 1u << 13;
} // namespace XBaseT1SParamBlock

class cXBaseT1SParam : public cProtocolParam
{
public:
    cXBaseT1SParam();

    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    // The 390-byte record into buffer (1), or 0 for a missing or short buffer; the tag
    // "10Base_T1S" is written whenever one is given.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    void SetDefaults();
    // The 11 protocol parameter bytes of the firmware block.
    void BuildParamBytes(uint8_t *out) const;
    // Builds the firmware block for the capture's mode word into the work buffer; -length when
    // no trigger event is set, else +length. count receives the condition count.
    int BuildFwConfig(uint32_t modeWord, int *count = nullptr);
    const uint8_t *FwArea() const { return m_fw; }

    int32_t Field(int offset) const;
    uint32_t Events() const;

private:
    uint8_t m_block[XBaseT1SParamBlock::kSize] = {};
    uint8_t m_fw[XBaseT1SParamBlock::kFwBuffer] = {};
};
