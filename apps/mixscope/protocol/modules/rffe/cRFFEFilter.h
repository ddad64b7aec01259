#pragma once
// The MIPI RFFE module's record filter: up to eight (slave address, command) conditions and
// whether the records that match one are shown or hidden, in its 112-byte block.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <QString>

#include <cstdint>

namespace RFFEFilterBlock {
constexpr int kSize = 112;
constexpr int kActive = 4;        // byte
constexpr int kMode = 40;         // byte: 1 show the matching records, 0 hide them
constexpr int kCount = 44;        // i32, 0 to 8
constexpr int kSlave = 48;        // i32[8]: 0 any, else SA + 1
constexpr int kCommand = 80;      // i32[8]: 0 any, else the record type 1 to 14
constexpr int kMaxConditions = 8;
} // namespace RFFEFilterBlock

class cRFFEFilter : public cProtocolFilter
{
public:
    explicit cRFFEFilter(PAProtocolSession *session);

    // Null resets the block; otherwise a stored block of 112 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

    // The slave address a SA/MID text names (its digit before the closing parenthesis); 0 for
    // a text without one.
    static int SlaveValueOf(const QString &text);

private:
    uint8_t m_block[RFFEFilterBlock::kSize] = {};
};
