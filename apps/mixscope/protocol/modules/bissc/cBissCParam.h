#pragma once
// The BiSS-C module's parameter set: its 424-byte parameter block (the common header, then the
// firmware's clock exponent, the MA and SLO channels and the serial data length of the
// single-cycle data), the 638-byte firmware block of the instrument's BiSS-C engine and the three
// decode set-up records that describe the lines to the logic analyser's BiSS decoders.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace BissCParamBlock {
constexpr int kSize = 424;
constexpr uint32_t kProtocolId = 2270;
constexpr int kPort = 8;             // byte: the page's port choice
constexpr int kThreshold = 10;       // u16 mV
constexpr int kPortWord = 30;        // u16: 0xFFFF once the page has written the block
constexpr int kHeaderFlags = 48;     // byte
constexpr int kExponent = 408;       // i32: the firmware's byte 1 << n
constexpr int kMaChannel = 412;      // i32
constexpr int kSloChannel = 416;     // i32
constexpr int kBitLength = 420;      // i32: serial data length in bits
constexpr int kFwSize = 638;
constexpr int kWorkSize = 630;
constexpr int kSetupSize = 390;      // one decode set-up record
constexpr int kSetupCount = 3;       // single-cycle data, CDM, CDS
constexpr int kHwSize = kSetupSize * kSetupCount;
constexpr int kNameSize = 32;        // stride of the tag and label buffers
constexpr uint64_t kDefaultRate = 50000000;
constexpr uint16_t kDefaultThreshold = 2500;
} // namespace BissCParamBlock

class cBissCParam : public cProtocolParam
{
public:
    cBissCParam();

    // Null: the defaults (true). A stored block: the core's copy (a longer one is refused).
    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    // The table slot: the tag buffer holds three names of kNameSize bytes each.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;
    // The three set-up records into buffer (3), or 0 when it is missing or shorter than 1170
    // bytes. Each given tag buffer gets "BiSS-C", each given label buffer its decoder's label;
    // both are written whatever the buffer.
    int GetHwConfig(uint8_t *buffer, int size, char *const tags[3], char *const labels[3]);

    void SetDefaults();
    // Builds the firmware block (8 zero bytes, then the work area); its length, 638.
    int BuildFwConfig(uint8_t *out);
    // Set-up record k (0 single-cycle data, 1 CDM, 2 CDS) into 390 bytes.
    void BuildDecodeSetting(int k, uint8_t *out) const;

    int32_t Field(int offset) const;

private:
    uint8_t m_block[BissCParamBlock::kSize] = {};
    uint8_t m_work[BissCParamBlock::kWorkSize] = {};
};
