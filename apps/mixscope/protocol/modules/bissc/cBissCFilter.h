#pragma once
// The BiSS-C module's record filter: register addresses (hidden, or with "Not" the only ones
// shown), the status of a register access and the kind of command, each hiding what it names,
// in its 104-byte block.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace BissCFilterBlock {
constexpr int kSize = 104;
constexpr int kEnabled = 4;        // i32 (the widget writes the low byte)
constexpr int kAddresses = 40;     // i32[8]
constexpr int kAddressCount = 72;  // i32
constexpr int kAddressNot = 76;    // i32
constexpr int kAddressOn = 80;     // byte
constexpr int kWriteSlot = 84;     // i32: 1 hides status 1
constexpr int kReadSlot = 88;      // i32: 2 hides status 2
constexpr int kNonImplSlot = 92;   // i32: 3 hides status 3
constexpr int kHideAddressed = 96; // i32
constexpr int kHideBroadcast = 100;// i32
constexpr int kMaxAddresses = 8;
} // namespace BissCFilterBlock

class cBissCFilter : public cProtocolFilter
{
public:
    explicit cBissCFilter(PAProtocolSession *session);

    // Null resets the block (filter off); otherwise a stored block of 104 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

private:
    uint8_t m_block[BissCFilterBlock::kSize] = {};
};
