#pragma once
// The DALI module's record filter: hidden command numbers, address/data ranges, the frame
// classes by their Type text and the answers, each hiding what it names, in its 1480-byte block.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace DALIFilterBlock {
constexpr int kSize = 1480;
constexpr int kActive = 4;           // byte
constexpr int kRangeCount = 169;     // byte, 0 to 20
constexpr int kRangeKinds = 170;     // byte[20]: bit 3 no address low, 2 no address high, 1 no data low, 0 no data high
constexpr int kAddressLow = 190;     // byte[20]
constexpr int kAddressHigh = 210;    // byte[20]
constexpr int kDataLow = 230;        // byte[20]
constexpr int kDataHigh = 250;       // byte[20]
constexpr int kCommandCount = 270;   // u16, 0 to 300
constexpr int kCommands = 272;       // i32[300]
constexpr int kHideShort = 1472;     // byte
constexpr int kHideGroup = 1473;
constexpr int kHideBroadcast = 1474;
constexpr int kHideSpecial = 1475;
constexpr int kHideResponse = 1476;
constexpr int kMaxRanges = 20;
constexpr int kMaxCommands = 300;
} // namespace DALIFilterBlock

class cDALIFilter : public cProtocolFilter
{
public:
    explicit cDALIFilter(PAProtocolSession *session);

    // Null resets the block (filter off); otherwise a stored block of 1480 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

private:
    uint8_t m_block[DALIFilterBlock::kSize] = {};
};
