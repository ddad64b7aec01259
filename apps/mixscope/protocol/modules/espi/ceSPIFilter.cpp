#include "apps/mixscope/protocol/modules/espi/ceSPIFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

namespace F = eSPIFilterBlock;

static_assert(F::kValueB + 8 * F::kMaxConditions == F::kSize);
static_assert(F::kOperator == F::kCommand + 4 * F::kMaxConditions && F::kValueA == F::kOperator + 4 * F::kMaxConditions);

ceSPIFilter::ceSPIFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool ceSPIFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool ceSPIFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!record || !m_block[F::kEnabled])
        return true;
    if (m_block[F::kHideDetails] && (record->m_u8Flags & 0x10))
        return false;
    if (m_block[F::kHideAlerts] && record->m_cells[1].toString() == QLatin1String("Alert"))
        return false;
    return true;
}
