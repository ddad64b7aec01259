#pragma once
// The PROFIBUS module's parameter set: its 424-byte parameter block (the common header, then the
// bus line's channel, the firmware exponent and the start-bit polarity), the 748-byte firmware
// block of the instrument's telegram receiver and the 390-byte decode set-up record.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace ProfiBusParamBlock {
constexpr int kSize = 424;
constexpr uint32_t kProtocolId = 2360;
constexpr int kPort = 8;             // byte: 1 the instrument's RS-485 port
constexpr int kThreshold = 10;       // u16 mV
constexpr int kPortWord = 30;        // u16: C000h with the RS-485 port
constexpr int kHeaderFlags = 48;     // byte
constexpr int kCapabilities = 52;    // u32: bit 0 the instrument has an RS-485 port
constexpr int kExponent = 408;       // i32: the firmware's byte 1 << n
constexpr int kChannel = 412;        // i32 (14 with the RS-485 port)
constexpr int kPolarity = 420;       // i32: 0 start bit low, 1 start bit high
constexpr int kFwSize = 748;
constexpr int kWorkSize = 740;
constexpr int kHwSize = 390;
constexpr uint64_t kDefaultRate = 10000000;
constexpr uint32_t kDefaultBitRate = 9600;
constexpr uint64_t kEngineClock = 200000000;
constexpr int32_t kPortChannel = 14;
} // namespace ProfiBusParamBlock

class cProfiBusParam : public cProtocolParam
{
public:
    cProfiBusParam();

    // Null: the defaults (true). A stored block: the core's copy (a longer one is refused).
    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    // The decode set-up record into buffer (1), or 0 for a missing or short buffer; the tag
    // "ProfiBus" is written whenever one is given.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    void SetDefaults();
    // Builds the firmware block (8 zero bytes, then the work area); its length, 748.
    int BuildFwConfig(uint8_t *out);
    // Samples per bit at the engine's divided clock: 0 without a bit rate, without a sample
    // rate or for a stored rate above the engine clock.
    uint32_t EngineSamplesPerBit() const;

    int32_t Field(int offset) const;
    void SetField(int offset, int32_t value);

private:
    uint8_t m_block[ProfiBusParamBlock::kSize] = {};
    uint8_t m_work[ProfiBusParamBlock::kWorkSize] = {};
};
