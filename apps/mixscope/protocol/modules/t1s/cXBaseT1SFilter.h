#pragma once
// The 10BASE-T1S module's record filter: destination address, source address, EtherType/Length
// and the first data bytes, each condition optionally negated, in its 128-byte block.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <QString>

#include <cstdint>

namespace XBaseT1SFilterBlock {
constexpr int kSize = 128;
constexpr int kEnabled = 4;      // byte
constexpr int kSrcValue = 40;    // u64
constexpr int kSrcNot = 48;      // i32
constexpr int kSrcOn = 52;       // byte
constexpr int kDestValue = 56;   // u64
constexpr int kDestNot = 64;     // i32
constexpr int kDestOn = 68;      // byte
constexpr int kTypeValue = 72;   // u32
constexpr int kTypeNot = 76;     // i32
constexpr int kTypeOn = 80;      // byte
constexpr int kData = 84;        // u32[8]
constexpr int kDataNot = 116;    // i32
constexpr int kDataOn = 120;     // byte
constexpr int kDataCount = 124;  // i32, 0 to 8
} // namespace XBaseT1SFilterBlock

class cXBaseT1SFilter : public cProtocolFilter
{
public:
    explicit cXBaseT1SFilter(PAProtocolSession *session);

    // Null resets the block (filter off); otherwise a stored block of 128 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

    // An address cell's six parts joined and read as one hexadecimal number (0 when none).
    static uint64_t AddressValue(const QString &text);

private:
    uint8_t m_block[XBaseT1SFilterBlock::kSize] = {};
};
