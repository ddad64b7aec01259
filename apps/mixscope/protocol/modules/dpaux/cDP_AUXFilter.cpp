/*
 * Decides record by record whether a report row stays visible, by searching the texts of its cells
 * 1 and 2 for the names and addresses ticked in the filter block. The free functions map tick
 * positions to command table rows and catalogue addresses, so a tick and its label come from the
 * same index. RecordPasses() keeps its verdicts in the object between calls, which makes the
 * result depend on the order of the records.
 */
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/dpaux/DPAuxCommandTable.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "core/triggers/protocol/dpaux/DpAuxAddressList.h"

#include <algorithm>

namespace F = DPAUXFilterBlock;
using PAParamBlock::Get;
using jx::triggers::dpaux::DpAuxFilterAddressList;

// The tick arrays must lie back to back: 52 + 8 = 60, 60 + 6 = 66 and 66 + 1024 = 1090.
static_assert(F::kReplies == F::kRequests + F::kRequestTicks && F::kAddresses == F::kReplies + F::kReplyTicks);
static_assert(F::kDetail == F::kAddresses + F::kAddressTicks && F::kWakeAck < F::kSize);

const char *DPAuxReplyTickName(int tick)
{
    if (tick < 0 || tick >= F::kReplyTicks)
        return "";
    // The six ticks cover two separate runs of the table: ticks 0-2 count from the AUX reply row,
    // ticks 3-5 from the I2C one, so tick 4 is the second I2C reply.
    return DPAuxCommandTable[tick < 3 ? kDPAuxAuxReplyRow + tick : kDPAuxI2CReplyRow + tick - 3].name;
}

// The trigger dialogs' walk of the catalogue: its rows in table order while their addresses
// rise, without the extended DFPX bytes 00081h-0008Fh, up to the 1024 ticks; the filter's ticks
// follow its positions.
int DPAuxFilterAddressCount() { return int(std::min<size_t>(DpAuxFilterAddressList().size(), F::kAddressTicks)); }

// The 0 for an item out of range is also a valid DPCD address, so callers need to stay below
// DPAuxFilterAddressCount().
uint32_t DPAuxFilterAddress(int item)
{
    return item >= 0 && item < DPAuxFilterAddressCount() ? DpAuxFilterAddressList()[size_t(item)].address : 0;
}

QString DPAuxFilterAddressText(int item)
{
    if (item < 0 || item >= DPAuxFilterAddressCount())
        return QString();
    return jx::triggers::dpaux::DpAuxAddressText(DpAuxFilterAddressList()[size_t(item)]);
}

// The base receives the address of m_block before that member is initialised, so the reset has to
// wait for the constructor body.
cDP_AUXFilter::cDP_AUXFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cDP_AUXFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool cDP_AUXFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!IsEnabled() || !record)
        return true;
    const QString t1 = record->m_cells[1].toString();
    const QString t2 = record->m_cells[2].toString();
    // A text resets its own verdict before the ticks are tested; an empty one leaves the previous
    // row's verdict standing.
    if (!t1.isEmpty())
        m_verdicts[0] = 1;
    if (!t2.isEmpty())
        m_verdicts[1] = 1;
    // These two are judged afresh for each row and are not inherited.
    m_verdicts[2] = m_verdicts[3] = 1;
    // The count gates the ticks: at zero the set ticks are ignored. The same holds for replies and
    // addresses.
    if (Get<int32_t>(m_block, F::kRequestCount) > 0)
        for (int k = 0; k < F::kRequestTicks; ++k)
            if (m_block[F::kRequests + k] && t1.contains(QLatin1String(DPAuxCommandTable[k].name)))
                m_verdicts[0] = 0;
    if (Get<int32_t>(m_block, F::kReplyCount) > 0)
        for (int k = 0; k < F::kReplyTicks; ++k)
            if (m_block[F::kReplies + k] && t1.contains(QLatin1String(DPAuxReplyTickName(k))))
                m_verdicts[0] = 0;
    if (Get<int32_t>(m_block, F::kAddressCount) > 0) {
        const int n = DPAuxFilterAddressCount();
        for (int k = 0; k < n; ++k)
            if (m_block[F::kAddresses + k]) {
                // Five upper-case hex digits with leading zeros, as the address text is searched
                // case-sensitively: 202h becomes "00202".
                const QString needle = QStringLiteral("%1").arg(DPAuxFilterAddress(k), 5, 16, QLatin1Char('0')).toUpper();
                if (t2.contains(needle))
                    m_verdicts[1] = 0;
            }
    }
    if (m_block[F::kDetail] && t1.isEmpty())
        m_verdicts[2] = 0;
    if (m_block[F::kUnknown] && t1.contains(QLatin1String("Unknown")))
        m_verdicts[3] = 0;
    return m_verdicts[0] && m_verdicts[1] && m_verdicts[2] && m_verdicts[3];
}
