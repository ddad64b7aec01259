#pragma once
// The Modbus module's record filter: hides the frames whose address or function cell holds the
// entered value, with the data rows that follow a hidden frame's first record, in its 1072-byte
// block.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <QString>

#include <cstdint>

namespace MODBUSFilterBlock {
constexpr int kSize = 1072;
constexpr int kEnabled = 4;          // byte
constexpr int kAddressCount = 40;    // i32
constexpr int kFunctionCount = 44;   // i32
constexpr int kAddressBytes = 48;    // 128 x i32
constexpr int kFunctionBytes = 560;  // 128 x i32
constexpr int kMaxBytes = 128;
} // namespace MODBUSFilterBlock

class cMODBUSFilter : public cProtocolFilter
{
public:
    explicit cMODBUSFilter(PAProtocolSession *session);

    // Null resets the block (filter off); otherwise a stored block of 1072 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int table) override;
    // Records are expected in list order: a hidden frame's decision carries to its data rows.
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }
    // The stored byte counts, kept to the block's 128 entries.
    int AddressCount() const;
    int FunctionCount() const;

    QString m_addressText, m_functionText;     // as entered on the widget
    QString m_addressPattern, m_functionPattern;

private:
    uint8_t m_block[MODBUSFilterBlock::kSize] = {};
    bool m_bAddressMatch = false, m_bFunctionMatch = false;
};
