#pragma once
// The record filter of one LTPI table over its 60-byte block: frame types and a direction for
// the frame table, tunneled channels for the tunnel table; the records of the checked items are
// either the only ones shown or the ones hidden.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace LTPIFilterBlock {
constexpr int kSize = 60;
constexpr int kActive = 4;        // byte
constexpr int kTable = 40;        // i32, written at reset
constexpr int kActiveCopy = 44;   // byte
constexpr int kShowOnly = 45;     // byte: 1 the checked items' records pass, 0 they are hidden
constexpr int kTypeMask = 48;     // u32, table 0: bit t for frame type t
constexpr int kDirection = 52;    // i32, table 0: 0 both, 1 Tx only, 2 Rx only
constexpr int kChannelMask = 56;  // u32, table 1: bit c for channel c
} // namespace LTPIFilterBlock

class cLTPIFilter : public cProtocolFilter
{
public:
    cLTPIFilter(PAProtocolSession *session, int table);

    // Null resets the block; otherwise a stored block of 60 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int table) override;

    void Reset();
    int Table() const { return m_iTable; }
    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

private:
    uint8_t m_block[LTPIFilterBlock::kSize] = {};
    int m_iTable;
};
