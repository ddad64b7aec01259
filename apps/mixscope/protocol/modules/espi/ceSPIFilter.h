#pragma once
// The eSPI module's record filter in its 288-byte block: the enable byte, show or hide the
// matching rows, hide detail rows, hide Alert rows, and up to ten command and address
// conditions (kept for the filter widget).

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <QByteArray>

#include <cstdint>

namespace eSPIFilterBlock {
constexpr int kSize = 288;
constexpr int kEnabled = 4;
constexpr int kMode = 40;
constexpr int kHideDetails = 41;
constexpr int kHideAlerts = 42;
constexpr int kCount = 44;
constexpr int kCommand = 48;
constexpr int kOperator = 88;
constexpr int kValueA = 128;
constexpr int kValueB = 208;
constexpr int kMaxConditions = 10;
} // namespace eSPIFilterBlock

class ceSPIFilter : public cProtocolFilter
{
public:
    explicit ceSPIFilter(PAProtocolSession *session);

    bool LoadFilter(const uint8_t *stored) override;
    // A pass starts: no transaction key seen yet.
    void PrepareFilter(int) override { m_bHaveKey = false; }
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }

    // Whether a condition selector matches a key's command or cycle-type code.
    static bool SelectorMatches(int selector, int command, int cycle);
    // The address operator with its values on an address.
    static bool AddressMatches(int op, uint64_t a, uint64_t b, uint64_t x);

private:
    // Rows without a key belong to the nearest earlier row that has one: the window passes the
    // rows in order, so the filter keeps the last key it saw.
    QByteArray m_lastKey;
    bool m_bHaveKey = false;
    uint8_t m_block[eSPIFilterBlock::kSize] = {};
};
