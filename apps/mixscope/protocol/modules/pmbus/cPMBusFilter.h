#pragma once
// The PMBus module's record filter: its 76-byte block describes records to hide (an address, a
// command, read or write frames, valid or invalid PEC, ACKed or NACKed addresses). The SMBus
// filter keeps the same block and rules.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace PMBusFilterBlock {
constexpr int kSize = 76;
constexpr int kAddr = 40;         // i32
constexpr int kAddrNot = 44;      // i32
constexpr int kAddrOn = 48;       // byte
constexpr int kCmd = 52;          // i32
constexpr int kCmdNot = 56;       // i32
constexpr int kWrite = 60;        // i32: 3 = hide write frames
constexpr int kRead = 64;         // i32: 2 = hide read frames
constexpr int kCmdOn = 68;        // byte
constexpr int kValidPec = 69;     // byte
constexpr int kInvalidPec = 70;   // byte
constexpr int kAcked = 71;        // byte
constexpr int kNacked = 72;       // byte
} // namespace PMBusFilterBlock

// The decision over a filter block of the layout above (the PMBus and SMBus record columns).
bool PMBusFamilyRecordPasses(const uint8_t *block, const PAReportRecord *record);

class cPMBusFilter : public cProtocolFilter
{
public:
    explicit cPMBusFilter(PAProtocolSession *session);

    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    // True: the record is shown.
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

private:
    uint8_t m_block[PMBusFilterBlock::kSize] = {};
};
