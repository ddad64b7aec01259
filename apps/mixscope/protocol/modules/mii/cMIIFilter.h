#pragma once
// The MII module's record filter over its 136-byte block: destination, source, EtherType and
// data-prefix tests, each keeping or dropping the matching records, and a direction choice.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <QString>

#include <cstdint>

namespace MIIFilterBlock {
constexpr int kSize = 136;
constexpr int kActive = 4;      // byte
constexpr int kSrcAddr = 40;    // u64
constexpr int kSrcMatch = 48;   // u32: 1 keep the equal records, 0 drop them
constexpr int kSrcOn = 52;      // byte
constexpr int kDstAddr = 56;
constexpr int kDstMatch = 64;
constexpr int kDstOn = 68;
constexpr int kWantRx = 72;     // u32: only "RX" records pass
constexpr int kWantTx = 76;     // u32: only "TX" records pass
constexpr int kEtherType = 80;  // i32
constexpr int kTypeMatch = 84;
constexpr int kTypeOn = 88;
constexpr int kDataBytes = 92;  // i32[8]
constexpr int kDataMax = 8;
constexpr int kDataMatch = 124;
constexpr int kDataOn = 128;
constexpr int kDataCount = 132; // i32, at most 8
} // namespace MIIFilterBlock

class cMIIFilter : public cProtocolFilter
{
public:
    explicit cMIIFilter(PAProtocolSession *session);

    // Null resets the block; otherwise a stored block of 136 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

    // A shown address or number with its "-" separators removed, read as hexadecimal; 0 when
    // it is no number.
    static uint64_t ShownHex(const QString &text);

private:
    uint8_t m_block[MIIFilterBlock::kSize] = {};
};
