#pragma once
// The DALI module's parameter set: its 432-byte parameter block (the common header with the
// external-input choice, the threshold and the bit rate, then the line bit, the polarity and the
// channel of the DALI line), the 318-byte firmware block of the instrument's DALI engine and the
// 390-byte decode set-up record that describes the line to the logic analyser's DALI decoder.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace DALIParamBlock {
constexpr int kSize = 432;
constexpr uint32_t kProtocolId = 2290;
constexpr int kExternal = 8;         // byte: 1 the external input (channel 14)
constexpr int kThreshold = 10;       // u16 mV
constexpr int kPortWord = 30;        // u16: 0xC000 with the external input
constexpr int kHeaderFlags = 48;     // byte
constexpr int kCapabilities = 52;    // byte: bit 0 the external input can be chosen
constexpr int kLineBit = 408;        // i32
constexpr int kPolarity = 412;       // i32: 0 "D+", 1 "D-"
constexpr int kChannel = 416;        // i32
constexpr int kBitRateCopy = 420;    // i32
constexpr int kFwSize = 318;
constexpr int kWorkSize = 310;
constexpr int kHwSize = 390;
constexpr int kExternalChannel = 14;
constexpr uint64_t kDefaultRate = 50000000;
constexpr uint32_t kDefaultBitRate = 1000;
constexpr uint16_t kDefaultThreshold = 1600;
} // namespace DALIParamBlock

class cDALIParam : public cProtocolParam
{
public:
    cDALIParam();

    // Null: the defaults (true). A stored block: the core's copy (a longer one is refused).
    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    // The decode set-up record into buffer (1), or 0 for a missing or short buffer; the tag
    // "DALI2" is written whenever a tag buffer is given.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    void SetDefaults();
    // Builds the firmware block (8 zero bytes, then the work area); its length, 318.
    int BuildFwConfig(uint8_t *out);
    void BuildDecodeSetting(uint8_t *out) const;
    // 14 with the external input, else the channel field.
    int32_t InputChannel() const;

    int32_t Field(int offset) const;

private:
    uint8_t m_block[DALIParamBlock::kSize] = {};
    uint8_t m_work[DALIParamBlock::kWorkSize] = {};
};
