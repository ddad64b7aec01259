#pragma once
// The UART module's record filter: its 44-byte block hides the records of one line, or none.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace UARTFilterBlock {
constexpr int kSize = 44;
constexpr int kHidden = 40;   // i32: 0 none, 1 Tx, 2 Rx
} // namespace UARTFilterBlock

class cUARTFilter : public cProtocolFilter
{
public:
    explicit cUARTFilter(PAProtocolSession *session);

    // Null resets the block; otherwise a stored block of 44 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    // True: the record is shown.
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }
    int32_t Hidden() const;

private:
    uint8_t m_block[UARTFilterBlock::kSize] = {};
};
