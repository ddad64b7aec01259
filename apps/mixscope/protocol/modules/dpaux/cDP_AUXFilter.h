#pragma once
// The DisplayPort AUX module's record filter: ticked request kinds, reply kinds and DPCD
// addresses hide the rows whose Command or Address text holds them; rows without a kind text and
// rows of unknown kind may be hidden as well. Follow-up rows of a transaction leave both texts
// empty and take the verdict of the row before them, so the records are tested in list order.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <QString>

#include <cstdint>

namespace DPAUXFilterBlock {
constexpr int kSize = 1096;
constexpr int kOn = 4;            // byte
constexpr int kRequestCount = 40; // i32
constexpr int kReplyCount = 44;   // i32
constexpr int kAddressCount = 48; // i32
constexpr int kRequests = 52;     // u8[8]: command table rows 0-7
constexpr int kReplies = 60;      // u8[6]: rows 8-10, then 12-14
constexpr int kAddresses = 66;    // u8[1024]: the address list's items
constexpr int kDetail = 1090;     // byte: hide rows without a kind text
constexpr int kUnknown = 1091;    // byte: hide rows of unknown kind
constexpr int kWake = 1092;       // byte: stored only
constexpr int kWakeAck = 1093;    // byte: stored only
constexpr int kRequestTicks = 8, kReplyTicks = 6, kAddressTicks = 1024;
} // namespace DPAUXFilterBlock

// The reply-kind names of the six reply ticks, in tick order.
const char *DPAuxReplyTickName(int tick);
// The DPCD addresses the filter offers (tick k belongs to item k); at most 1024.
int DPAuxFilterAddressCount();
uint32_t DPAuxFilterAddress(int item);
// "%05Xh %s": the item's address and register name.
QString DPAuxFilterAddressText(int item);

class cDP_AUXFilter : public cProtocolFilter
{
public:
    explicit cDP_AUXFilter(PAProtocolSession *session);

    // Null resets the block (taken); otherwise a stored block of 1096 bytes only. The verdicts
    // carried between records stay.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }
    // 0 kind, 1 address, 2 detail, 3 unknown.
    uint8_t &Verdict(int i) { return m_verdicts[i & 3]; }

private:
    uint8_t m_block[DPAUXFilterBlock::kSize] = {};
    uint8_t m_verdicts[4] = {};
};
