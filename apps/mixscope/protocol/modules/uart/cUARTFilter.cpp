/*
 * Decides for each record whether the table shows it, by comparing the line number in its first
 * cell with the hidden line set in the filter block.
 */
#include "apps/mixscope/protocol/modules/uart/cUARTFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

namespace F = UARTFilterBlock;

// The block is reset in the body because its own initializer runs only after the base constructor.
cUARTFilter::cUARTFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cUARTFilter::LoadFilter(const uint8_t *stored) { return LoadFilter44(this, stored); }

int32_t cUARTFilter::Hidden() const { return PAParamBlock::Get<int32_t>(m_block, F::kHidden); }

bool cUARTFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!IsEnabled() || !record)
        return true;
    const int line = record->m_cells[0].toInt();
    const int32_t hidden = Hidden();
    // Any value other than 1 and 2 shows both lines.
    return !((hidden == 1 && line == 0) || (hidden == 2 && line != 0));
}
