#pragma once
// The MIPI SPMI module's record filter: up to eight (command, address, register address,
// error) conditions and whether the records that match one are shown or hidden, in its
// 160-byte block.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <QString>

#include <cstdint>

namespace SPMIFilterBlock {
constexpr int kSize = 160;
constexpr int kActive = 4;          // byte
constexpr int kMode = 40;           // byte: 1 show the matching records, 0 hide them
constexpr int kCount = 44;          // i32, 0 to 8
constexpr int kCommand = 48;        // i32[8]: command table row, -1 any
constexpr int kAddress = 80;        // byte[8]: bits 3..0 the value, bit 4 a master id
constexpr int kAddressMask = 88;    // byte[8]
constexpr int kRegister = 96;       // u16[8]
constexpr int kRegisterMask = 112;  // u16[8]
constexpr int kError = 128;         // i32[8]: error name index, -1 any
constexpr int kMaxConditions = 8;
constexpr uint8_t kMidBit = 0x10;
} // namespace SPMIFilterBlock

class cSPMIFilter : public cProtocolFilter
{
public:
    explicit cSPMIFilter(PAProtocolSession *session);

    // Null resets the block; otherwise a stored block of 160 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

private:
    uint8_t m_block[SPMIFilterBlock::kSize] = {};
};
