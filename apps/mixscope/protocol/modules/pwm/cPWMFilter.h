#pragma once
// The PWM module's record filter. The module makes no records, so its 40-byte block (the size
// word and the enable word) is never changed and nothing is hidden.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace PWMFilterBlock {
constexpr int kSize = 40;
} // namespace PWMFilterBlock

class cPWMFilter : public cProtocolFilter
{
public:
    explicit cPWMFilter(PAProtocolSession *session);

    // Null resets the block; otherwise a stored block of 40 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *, int) override { return true; }

    uint8_t *Block() { return m_block; }

private:
    uint8_t m_block[PWMFilterBlock::kSize] = {};
};
