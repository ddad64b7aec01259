#pragma once
// The PROFIBUS module's record filter: per telegram kind (SD1 to SD4, short acknowledgement) a
// hide option and a keep-only option, in its 52-byte block. It sees one field row at a time and
// follows the telegrams from their start-delimiter row to their "ED" row, so rows are expected in
// list order.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace ProfiBusFilterBlock {
constexpr int kSize = 52;
constexpr int kEnabled = 4;    // byte
constexpr int kOptions = 40;   // bytes 40-49: hide SD1, keep SD1, ... hide SC, keep SC
constexpr int kKinds = 5;
} // namespace ProfiBusFilterBlock

class cProfiBusFilter : public cProtocolFilter
{
public:
    explicit cProfiBusFilter(PAProtocolSession *session);

    // Null resets the block (filter off); otherwise a stored block of 52 bytes only. The
    // telegram states are kept.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }
    void ClearStates() { m_u8Hide = m_u8Keep = 0; }

private:
    uint8_t m_block[ProfiBusFilterBlock::kSize] = {};
    uint8_t m_u8Hide = 0;   // inside a telegram of a hidden kind
    uint8_t m_u8Keep = 0;   // inside a telegram of the kept kind
};
