#pragma once
// The SVID module's record filter: up to eight (address, command, acknowledge) conditions and
// whether the records that match one are shown or hidden, in its 144-byte block.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace SVIDFilterBlock {
constexpr int kSize = 144;
constexpr int kActive = 4;      // byte
constexpr int kMode = 40;       // byte: 1 show the matching records, 0 hide them
constexpr int kCount = 44;      // i32, 0 to 8
constexpr int kAddress = 48;    // i32[8]: 0 any, else address + 1
constexpr int kCommand = 80;    // i32[8]: 0 any, else command + 1
constexpr int kAck = 112;       // i32[8]: 0 any, else acknowledge + 1
constexpr int kMaxConditions = 8;
} // namespace SVIDFilterBlock

class cSVIDFilter : public cProtocolFilter
{
public:
    explicit cSVIDFilter(PAProtocolSession *session);

    // Null resets the block; otherwise a stored block of 144 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

private:
    uint8_t m_block[SVIDFilterBlock::kSize] = {};
};
