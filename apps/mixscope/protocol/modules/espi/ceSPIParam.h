#pragma once
// The eSPI module's parameter set: its 552-byte parameter block (the common header, then the
// 18-entry signal table, the I/O and Alert modes, the protocol timing, the channel and trigger
// flags and the packet-trigger record of the packet dialog), the firmware block of the
// instrument's eSPI trigger engine and one hardware configuration block per eSPI channel.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace eSPIParamBlock {
constexpr int kSize = 552;
constexpr uint32_t kProtocolId = 2410;
constexpr int kTrigType = 22;
constexpr int kColumnSelector = 14;   // byte: below 16 selects the column list without CRC
constexpr int kSignals = 408;         // i32[18]
constexpr int kSignalCount = 18;
constexpr int kIoMode = 480;          // byte: 0 single, 1 dual, 2 quad
constexpr int kAlertMode = 481;       // byte: 0 from I/O[1], 1 from Alert#
constexpr int kTshsl = 482;           // byte, ns
constexpr int kTclqv = 483;           // bits 6..0 tCLQV in ns (signed), bit 7 auto-select timing
constexpr int kReserved = 484;        // 4 bytes
constexpr int kChannelFlags = 488;    // u16
constexpr int kTrigFlags = 490;       // u16
constexpr int kDialogSelections = 492;  // 4 bytes
constexpr int kPacketSet = 496;       // byte
constexpr int kPacket = 497;          // 55 bytes
constexpr int kPacketSize = 55;
constexpr int kFwSize = 600;
constexpr int kFwCopySize = 586;
constexpr int kHwBlockSize = 390;
constexpr int kNameSize = 32;         // stride of the tag and name buffers of the table slot
constexpr int kMaxBlocks = 4;
constexpr int kAreaSize = 440;
constexpr uint64_t kDefaultRate = 500000000;
constexpr uint16_t kDefaultThreshold = 1600;
constexpr uint32_t kMonitorWithoutTrigger = 0x12349876;
// Signal table indexes.
enum Signal { kCs = 0, kSck = 1, kIo0 = 2, kIo1 = 3, kIo2 = 4, kIo3 = 5, kAlert = 6, kSpare = 7, kReset = 8 };
} // namespace eSPIParamBlock

class ceSPIParam : public cProtocolParam
{
public:
    ceSPIParam();

    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    // The table slot: tag holds up to four names of kNameSize bytes (the blocks' tags).
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;
    // One block per enabled channel into buffer offset 390 x n; the tag "eSPI" and the block
    // name go to entry n of the arrays first. 0 as soon as the next block does not fit.
    int GetHwConfig(uint8_t *buffer, int size, char *const tags[4], char *const names[4]);
    // The hardware configuration block of eSPI channel k (0 to 3).
    void BuildHwBlock(int k, uint8_t *out) const;

    void SetDefaults();
    // The 7-byte timing and option set of the firmware block at the capture's rate.
    void BuildTiming(uint8_t (&t)[7]) const;
    // The channel map: the low bytes of the signal table, SCK first, CS# second.
    void BuildChannelMap(uint8_t (&m)[eSPIParamBlock::kSignalCount]) const;
    int TriggerEnable(uint32_t modeWord) const;
    // Builds the firmware block for the capture's mode word; negative without a trigger flag.
    int BuildFwConfig(uint32_t modeWord);
    const uint8_t *FwArea() const { return m_fw; }

    int32_t Signal(int index) const;
    uint16_t ChannelFlags() const;
    uint16_t TrigFlags() const;
    bool ChannelEnabled(int k) const { return k == 0 || (ChannelFlags() >> k & 1) != 0; }

private:
    uint8_t m_block[eSPIParamBlock::kSize] = {};
    uint8_t m_fw[eSPIParamBlock::kFwSize] = {};
};
