/*
 * Decides record by record whether a channel choice lets it stay shown. The choice lives in the
 * object's own block, which the base class also works on through the pointer given to its
 * constructor.
 */
#include "apps/mixscope/protocol/modules/i2s/cI2SFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

namespace F = I2SFilterBlock;

cI2SFilter::cI2SFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cI2SFilter::LoadFilter(const uint8_t *stored) { return LoadFilter44(this, stored); }

int32_t cI2SFilter::Selection() const { return PAParamBlock::Get<int32_t>(m_block, F::kSelection); }

bool cI2SFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!IsEnabled() || !record)
        return true;
    // The channel names of the records and of the selection agree: value 0 is "Right".
    const int channel = record->m_cells[0].toInt();
    // Selections are one above the channel values: selection 2 shows only records whose cell 0 is
    // 1. Unknown selections show everything.
    switch (Selection()) {
    case 1:
        return channel == 0;
    case 2:
        return channel == 1;
    default:
        return true;
    }
}
