#pragma once
// The USB 1.1 module's record filter: its 52-byte block hides the records of chosen PIDs (one
// byte per record type of the PID table, SOF to PRE).

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace USB11FilterBlock {
constexpr int kSize = 52;
constexpr int kHide = 40;        // bytes 40-49: 1 hides record type 0 to 9
constexpr int kHideCount = 10;
} // namespace USB11FilterBlock

class cUSB11Filter : public cProtocolFilter
{
public:
    explicit cUSB11Filter(PAProtocolSession *session);

    // Null resets the block; otherwise a stored block of 52 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    // True: the record is shown. Records of an unlisted PID (type 10) always are.
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }
    bool Hidden(int type) const;

private:
    uint8_t m_block[USB11FilterBlock::kSize] = {};
};
