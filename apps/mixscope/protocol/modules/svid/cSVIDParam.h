#pragma once
// The SVID module's parameter set: its 712-byte parameter block (the common header, then the
// SClk, SData and Alert channels, the regulator generation and slew rates of a single
// regulator, the error and packet triggers, two supply-voltage windows, the packet condition of
// the trigger dialog and the per-address regulator generations in two stored forms), the
// firmware block of the instrument's SVID trigger engine and the hardware configuration record.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace SVIDParamBlock {
constexpr int kSize = 712;
constexpr uint32_t kProtocolId = 2420;
constexpr int kTrigType = 24;
constexpr int kGeneration = 14;         // byte: 33 current column layout, 32 and below older ones
constexpr uint8_t kCurrentGeneration = 33;
constexpr int kChannelBits = 30;        // u16: the SClk, SData and Alert channel bits (set by the page)
constexpr int kSclkChannel = 412;       // i32
constexpr int kSdataChannel = 416;      // i32
constexpr int kAlertChannel = 420;      // i32
constexpr int kSpecIndex = 424;         // i32: regulator generation of a single regulator
constexpr int kFastSlew = 428;          // i32: fast slew-rate index
constexpr int kSlowSlew = 432;          // i32: slow slew-rate index
constexpr int kTrigParity = 436;        // byte
constexpr int kTrigStop = 437;          // byte: end-pattern error
constexpr int kVcc1Check = 438;         // byte
constexpr int kVcc2Check = 439;         // byte
constexpr int kTrigPacket = 442;        // byte: trigger on the packet condition
constexpr int kVcc1Low = 444;           // i32, 10 mV
constexpr int kVcc1High = 448;
constexpr int kVcc2Low = 452;
constexpr int kVcc2High = 456;
constexpr int kPacketSet = 460;         // byte: the packet dialog was accepted
constexpr int kMultiple = 461;          // byte: one generation per bus address
constexpr int kNibbles0 = 464;          // i32: first stored form, addresses 0-7 (<< 8)
constexpr int kNibbles8 = 468;          // i32: addresses 8-15
constexpr int kPacket = 472;            // 8 bytes, as the packet dialog keeps them
constexpr int kPacketSize = 8;
constexpr int kAddressSpecs = 512;      // 16 x i32: what the hardware record takes in multiple mode
constexpr int kRateIndex = 576;         // i32: 0 200 MHz, 1 250 MHz, 2 500 MHz
constexpr int kTableStored = 580;       // byte: the page has stored the per-address table
constexpr int kPackedMarker = 596;      // u32: kPackedValid when the packed table holds
constexpr uint32_t kPackedValid = 0xF3A7;
constexpr int kPacked = 600;            // 3 x u32: sixteen 5-bit generations
constexpr int kAddresses = 16;
constexpr int kFwSize = 374;
constexpr int kFwLength = 216;
constexpr int kHwRecordSize = 390;
constexpr int kOptionsSize = 15;
constexpr int kPwmSpecCount = 20;
constexpr uint64_t kDefaultRate = 200000000;
constexpr uint16_t kDefaultThreshold = 500;
constexpr uint32_t kMonitorWithoutTrigger = 0x12349876;
} // namespace SVIDParamBlock

// The sixteen generations in the packed form (three words) and back.
void SVIDPackSpecs(const int32_t (&specs)[SVIDParamBlock::kAddresses], uint32_t (&words)[3]);
void SVIDUnpackSpecs(const uint32_t (&words)[3], int32_t (&specs)[SVIDParamBlock::kAddresses]);
// The first stored form: eight 4-bit values of the word shifted right by 8 (sign kept).
void SVIDUnpackNibbles(int32_t low, int32_t high, int32_t (&specs)[SVIDParamBlock::kAddresses]);
// The generations of a block: the packed table when its marker is set, else the first form.
void SVIDStoredSpecs(const uint8_t *block, int32_t (&specs)[SVIDParamBlock::kAddresses]);

class cSVIDParam : public cProtocolParam
{
public:
    cSVIDParam();

    // Null: the defaults (true). A stored block: the core's copy.
    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    // The 390-byte record into buffer (1), or 0 when the buffer is missing or short; the tag
    // "SVID" is written first whenever one is given.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    void SetDefaults();
    void BuildOptions(uint8_t (&options)[SVIDParamBlock::kOptionsSize]) const;
    // The 8-byte condition; true when it is active (packet or error trigger).
    bool BuildCondition(uint8_t (&condition)[SVIDParamBlock::kPacketSize]) const;
    // True when no trigger, error trigger or voltage check is chosen.
    bool NoCondition() const;
    int TriggerFlag(uint32_t modeWord) const;
    // Builds the firmware block for the capture's mode word; the signed length.
    int BuildFwConfig(uint32_t modeWord);
    const uint8_t *FwArea() const { return m_fw; }
    uint16_t ConfigWord() const;

    int32_t Field(int offset) const;

private:
    uint8_t m_block[SVIDParamBlock::kSize] = {};
    uint8_t m_fw[SVIDParamBlock::kFwSize] = {};
};
