#pragma once
// The MDIO module's record filter: its 92-byte block describes records to hide (a PHY address,
// a register or device address, a data or address value, each with its "Not", and the four
// operations).

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace MDIOFilterBlock {
constexpr int kSize = 92;
constexpr int kPhy = 40;         // i32
constexpr int kPhyNot = 44;      // i32
constexpr int kPhyOn = 48;       // byte
constexpr int kReg = 52;         // i32: register (Clause 22) or device (Clause 45) address
constexpr int kRegNot = 56;      // i32
constexpr int kRegOn = 60;       // byte
constexpr int kData = 64;        // i32, 16 bits
constexpr int kDataNot = 68;     // i32
constexpr int kDataOn = 72;      // byte
constexpr int kHideWrite = 76;   // i32
constexpr int kHideRead = 80;    // i32
constexpr int kHideAddress = 84; // i32
constexpr int kHideReadInc = 88; // i32
} // namespace MDIOFilterBlock

class cMDIOFilter : public cProtocolFilter
{
public:
    explicit cMDIOFilter(PAProtocolSession *session);

    // Null resets the block; otherwise a stored block of 92 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    // True: the record is shown.
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

private:
    uint8_t m_block[MDIOFilterBlock::kSize] = {};
};
