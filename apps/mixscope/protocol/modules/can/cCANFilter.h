#pragma once
// The CAN module's record filter: two identifier ranges, the frame formats, a data-length range
// and the frames with an error, each hiding what it names (a "Not" range hides what lies
// outside it), in its 84-byte block.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace CANFilterBlock {
constexpr int kSize = 84;
constexpr int kEnabled = 4;       // i32 (the widget writes the low byte)
constexpr int kIdActive = 40;     // byte[2]
constexpr int kIdNot = 42;        // byte[2]
constexpr int kIdLow = 44;        // i32[2]
constexpr int kIdHigh = 52;       // i32[2]
constexpr int kFormatMask = 60;   // i32: bit 0 hides base format, bit 1 extended format
constexpr int kLenActive = 64;    // byte
constexpr int kLenNot = 65;       // byte
constexpr int kLenLow = 68;       // i32
constexpr int kLenHigh = 72;      // i32
constexpr int kHideErrors = 80;   // byte
} // namespace CANFilterBlock

class cCANFilter : public cProtocolFilter
{
public:
    explicit cCANFilter(PAProtocolSession *session);

    // Null resets the block (filter off); otherwise a stored block of 84 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

private:
    uint8_t m_block[CANFilterBlock::kSize] = {};
};
