#pragma once
// The I2S module's record filter: its 44-byte block picks one channel (or none) whose records
// stay shown.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace I2SFilterBlock {
constexpr int kSize = 44;
constexpr int kSelection = 40;   // i32: 0 "None", 1 "Right" (channel value 0), 2 "Left" (value 1)
} // namespace I2SFilterBlock

class cI2SFilter : public cProtocolFilter
{
public:
    explicit cI2SFilter(PAProtocolSession *session);

    // Null resets the block; otherwise a stored block of 44 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    // True: the record is shown.
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }
    int32_t Selection() const;

private:
    uint8_t m_block[I2SFilterBlock::kSize] = {};
};
