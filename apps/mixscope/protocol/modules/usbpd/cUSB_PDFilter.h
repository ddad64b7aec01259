#pragma once
// The USB PD module's record filter: hides rows by ordered set (SOP, SOP', ... Cable Reset) and
// by message code, a hidden message taking its continuation rows with it, in its 336-byte block.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace USB_PDFilterBlock {
constexpr int kSize = 336;
constexpr int kEnabled = 4;        // byte
constexpr int kCodes = 40;         // 64 x i32, -1 unused
constexpr int kCodesInUse = 296;   // byte
constexpr int kSops = 300;         // 8 x i32, -1 unused
constexpr int kSopsInUse = 332;    // byte
constexpr int kMaxCodes = 64, kMaxSops = 8;
} // namespace USB_PDFilterBlock

class cUSB_PDFilter : public cProtocolFilter
{
public:
    explicit cUSB_PDFilter(PAProtocolSession *session);

    // Null resets the block (nothing hidden); otherwise a stored block of 336 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int table) override;
    // Rows are expected in list order: a hidden message's continuation rows (message code 0)
    // up to six rows after it stay hidden.
    bool RecordPasses(const PAReportRecord *record, int table) override;

    // The block with nothing selected: both lists unused, every entry -1.
    void ResetSelection();
    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

private:
    uint8_t m_block[USB_PDFilterBlock::kSize] = {};
    int64_t m_iRow = 0;         // the row RecordPasses is asked about next
    int64_t m_iLastHidden = -100;
};
