#pragma once
// The I3C module's record filter: up to eight conditions (frame type, CCC command); records that
// match one are shown or hidden by the show flag.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace I3CFilterBlock {
constexpr int kSize = 112;
constexpr int kShow = 40;          // byte: 1 matching records shown, 0 hidden
constexpr int kCount = 44;         // i32, 0 .. 8
constexpr int kFrame = 48;         // i32 x 8: frame-type index 0 .. 5
constexpr int kCommand = 80;       // i32 x 8: 0 any, n = CCC code n - 1
constexpr int kRoom = 8;
} // namespace I3CFilterBlock

// The frame type of an I3C record as the record builder set it: the RAW cell's frame type, or
// the Type cell of the records without one (HDR restart and exit); -1 when neither is there.
int I3CRecordFrameType(const struct PAReportRecord &record);

class cI3CFilter : public cProtocolFilter
{
public:
    explicit cI3CFilter(PAProtocolSession *session);

    // Null resets the block; otherwise a stored block of 112 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    // True: the record is shown.
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

private:
    uint8_t m_block[I3CFilterBlock::kSize] = {};
};
