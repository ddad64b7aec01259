#pragma once
// The SMBus module's record filter: its 368-byte block describes records to hide (an address,
// up to eight commands, devices other than SPD EEPROMs, valid or invalid PEC, ACKed or NACKed
// addresses, reads or writes). The filter remembers the last command it saw, so that the read
// segment of a combined transaction is judged by the command of its write segment.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace SMBusFilterBlock {
constexpr int kSize = 368;
constexpr int kAddr = 40;         // i32
constexpr int kAddrNot = 44;      // i32
constexpr int kAddrOn = 48;       // byte
constexpr int kCmdNot = 56;       // i32
constexpr int kWrite = 60;        // i32: 3 = hide writes
constexpr int kRead = 64;         // i32: 2 = hide reads
constexpr int kCmdOn = 68;        // byte
constexpr int kNotSpd = 69;       // byte: hide devices other than SPD EEPROMs
constexpr int kValidPec = 70;     // byte
constexpr int kInvalidPec = 71;   // byte
constexpr int kAcked = 72;        // byte
constexpr int kNacked = 73;       // byte
constexpr int kCmds = 76;         // 8 x i32
constexpr int kCmdCount = 108;    // i32, 0 to 8
constexpr int kMaxCmds = 8;
} // namespace SMBusFilterBlock

class cSMBusFilter : public cProtocolFilter
{
public:
    explicit cSMBusFilter(PAProtocolSession *session);

    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    // True: the record is shown.
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }
    int32_t LastCommand() const { return m_iLastCommand; }

private:
    uint8_t m_block[SMBusFilterBlock::kSize] = {};
    int32_t m_iLastCommand = -1;
};
