#pragma once
// The HID over I2C module's record filter: its 64-byte block hides descriptor records, report-
// descriptor records, and read or write transactions.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace HIDFilterBlock {
constexpr int kSize = 64;
constexpr int kHid = 40;            // i32 1: hide HID descriptor records
constexpr int kNotHid = 44;         // i32 1: hide the others
constexpr int kReportDesc = 48;     // i32 1: hide report-descriptor records
constexpr int kNotReportDesc = 52;  // i32 1: hide the others
constexpr int kWrite = 56;          // i32 3: hide write transactions
constexpr int kRead = 60;           // i32 2: hide read transactions
} // namespace HIDFilterBlock

class cHIDOverI2CFilter : public cProtocolFilter
{
public:
    explicit cHIDOverI2CFilter(PAProtocolSession *session);

    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    // Records are tested in index order: those without an RW cell count with the transaction
    // of the last record that had one.
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    int32_t RememberedRw() const { return m_iRw; }

private:
    uint8_t m_block[HIDFilterBlock::kSize] = {};
    int32_t m_iRw = 0;
};
