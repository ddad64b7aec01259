/*
 * Decides whether a record is shown by using the number in its first cell as an index into the
 * hide bytes of the filter's block.
 */
#include "apps/mixscope/protocol/modules/usb11/cUSB11Filter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

namespace F = USB11FilterBlock;

cUSB11Filter::cUSB11Filter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cUSB11Filter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

// The range check comes first, so type 10 or a negative type never reaches the block.
bool cUSB11Filter::Hidden(int type) const { return type >= 0 && type < F::kHideCount && m_block[F::kHide + type] != 0; }

bool cUSB11Filter::RecordPasses(const PAReportRecord *record, int)
{
    if (!IsEnabled() || !record)
        return true;
    return !Hidden(record->m_cells[0].toInt());
}
