#pragma once
// The I2C module's record filter: its 124-byte block describes records to hide (a 7-bit or
// 10-bit address, a data pattern, read or write frames, ACKed or NACKed addresses).

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace I2CFilterBlock {
constexpr int kSize = 124;
constexpr int kAddr7 = 40;        // i32
constexpr int kAddr7Not = 44;     // i32
constexpr int kAddr7On = 48;      // byte
constexpr int kAddr10 = 52;       // i32
constexpr int kAddr10Not = 56;    // i32
constexpr int kAddr10On = 60;     // byte
constexpr int kWrite = 64;        // i32: 3 = hide write frames
constexpr int kRead = 68;         // i32: 2 = hide read frames
constexpr int kAcked = 72;        // i32: 1 = hide ACKed addresses
constexpr int kNacked = 76;       // i32: 1 = hide NACKed addresses
constexpr int kPattern = 80;      // u32 x 8
constexpr int kDataNot = 112;     // i32
constexpr int kDataOn = 116;      // byte
constexpr int kPatternCount = 120;// i32, 0 to 8
constexpr int kPatternRoom = 8;
} // namespace I2CFilterBlock

class cI2CFilter : public cProtocolFilter
{
public:
    explicit cI2CFilter(PAProtocolSession *session);

    // Null resets the block; otherwise a stored block of 124 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    // True: the record is shown.
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

private:
    uint8_t m_block[I2CFilterBlock::kSize] = {};
};
