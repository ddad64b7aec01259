#pragma once
// The DUZ3 module's record filter: only CRC errors, all errors, or up to eight packet conditions
// (direction, packet type, command or telemetry type, acknowledgement) whose matching records
// are shown or hidden, in its 324-byte block.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace DUZ3FilterBlock {
constexpr int kSize = 324;
constexpr int kSettings = 40;        // DUZ3FilterSettings: bytes 40 to 323
constexpr int kSettingsSize = kSize - kSettings;
constexpr int kSettingsWord = 40;    // u32: 16 after the page's clear
constexpr int kFlags = 44;           // u16: bit 0 show, bit 1 only CRC errors, bit 2 all errors
constexpr int kCount = 46;           // i32, 0 to 8
constexpr int kDir = 50;             // i32[8]
constexpr int kPacketType = 82;      // i32[8]
constexpr int kCmdType = 114;        // i32[8]
constexpr int kAck = 146;            // i32[8]
constexpr int kMaxConditions = 8;
// The default settings the filter page's clear writes (into bytes 40 to 323 of out).
void DefaultSettings(uint8_t *block);
} // namespace DUZ3FilterBlock

class cDUZ3Filter : public cProtocolFilter
{
public:
    explicit cDUZ3Filter(PAProtocolSession *session);

    // Null resets the block (off, no conditions); otherwise a stored block of 324 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int table) override;
    // The decision for a block over a record (the filter-on byte included).
    static bool Passes(const uint8_t *block, const PAReportRecord &record);

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

private:
    uint8_t m_block[DUZ3FilterBlock::kSize] = {};
};
