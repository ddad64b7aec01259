#pragma once
// The CAN / CAN FD module's parameter set: its 440-byte parameter block (the common header, then
// the CAN line's channel, CAN FD with its data-phase rate and CRC kind, and the sample point),
// the 678-byte firmware block of the instrument's CAN engine and the 390-byte decode set-up
// record that describes the bus to the logic analyser's CAN decoder.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace CANParamBlock {
constexpr int kSize = 440;
constexpr uint32_t kProtocolId = 2280;
constexpr int kPort = 8;             // byte: 0 analyser channels, 1 the instrument's CAN port
constexpr int kThreshold = 10;       // u16 mV
constexpr int kPortWord = 30;        // u16: 0x8000 with the CAN port
constexpr int kHeaderFlags = 48;     // byte
constexpr int kCapabilities = 52;    // u32: bit 1 the instrument has a CAN port
constexpr int kChannel = 408;        // i32
constexpr int kExponent = 416;       // i32: the firmware's byte 1 << n
constexpr int kFdEnabled = 420;      // byte
constexpr int kDataRate = 424;       // i32 kbit/s
constexpr int kIsoCrc = 428;         // byte
constexpr int kSamplePoint = 432;    // i32 percent
constexpr int kFwSize = 678;
constexpr int kWorkSize = 670;
constexpr int kHwSize = 390;
constexpr uint32_t kCapabilityPort = 2;
constexpr uint64_t kDefaultRate = 100000000;
constexpr uint32_t kDefaultBitRate = 500000;
constexpr uint16_t kDefaultThreshold = 1900;
constexpr uint64_t kEngineClock = 200000000;   // the engine samples with a divider of this clock
constexpr uint32_t kTag = 0x004E4143;          // "CAN"
} // namespace CANParamBlock

class cCANParam : public cProtocolParam
{
public:
    cCANParam();

    // Null: the defaults (true). A stored block: the core's copy (a longer one is refused).
    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    // The decode set-up record into buffer (1), or 0 for a missing or short buffer; the tag
    // "CAN" is written whenever one is given.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    void SetDefaults();
    // Builds the firmware block (8 zero bytes, then the work area); its length, 678.
    int BuildFwConfig(uint8_t *out);
    void BuildDecodeSetting(uint8_t *out) const;

    // The engine's effective sample rate; 0 for a stored rate of 0 or above the engine clock.
    uint64_t EffectiveRate() const;
    // Samples per nominal bit and per data-phase bit (0 when a rate is 0).
    uint32_t SamplesPerNominalBit() const;
    uint32_t SamplesPerDataBit() const;

    int32_t DataRate() const;
    void SetDataRate(int32_t kbps);
    bool FdEnabled() const;
    void SetFdEnabled(bool on);
    bool IsoCrc() const;
    void SetIsoCrc(bool on);
    int32_t SamplePoint() const;
    void SetSamplePoint(int32_t percent);
    int32_t Field(int offset) const;

private:
    uint8_t m_block[CANParamBlock::kSize] = {};
    uint8_t m_work[CANParamBlock::kWorkSize] = {};
};
