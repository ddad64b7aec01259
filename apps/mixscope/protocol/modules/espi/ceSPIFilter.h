#pragma once
// The eSPI module's record filter in its 288-byte block: the enable byte, show or hide the
// matching rows, hide detail rows, hide Alert rows, and up to ten command and address
// conditions (kept for the filter widget).

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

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
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }

private:
    uint8_t m_block[eSPIFilterBlock::kSize] = {};
};
