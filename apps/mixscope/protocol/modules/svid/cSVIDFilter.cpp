/*
 * Decides for each report record whether it stays visible, from up to eight conditions kept in a
 * parameter block. The first matching condition settles the answer by the block's mode. With the
 * filter off, no record or no conditions, the record passes.
 */
#include "apps/mixscope/protocol/modules/svid/cSVIDFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <algorithm>

namespace F = SVIDFilterBlock;
using PAParamBlock::Get;

static_assert(F::kAddress == F::kCount + 4 && F::kCommand == F::kAddress + 4 * F::kMaxConditions);
static_assert(F::kAck == F::kCommand + 4 * F::kMaxConditions && F::kAck + 4 * F::kMaxConditions == F::kSize);

cSVIDFilter::cSVIDFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cSVIDFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool cSVIDFilter::RecordPasses(const PAReportRecord *record, int)
{
    const int32_t count = Get<int32_t>(m_block, F::kCount);
    if (!IsEnabled() || !record || count <= 0)
        return true;
    bool ok = false;
    // Cell 0 is hex text; when it can't be parsed, only conditions with address 0 can still match.
    const int32_t address = record->m_cells[0].toString().toInt(&ok, 16);
    const int32_t command = record->m_cells[1].toInt() - 8;
    const int32_t ack = record->m_cells[4].toInt();
    const bool show = m_block[F::kMode] == 1;
    const int n = std::min<int32_t>(count, F::kMaxConditions);
    for (int j = 0; j < n; ++j) {
        const int32_t a = Get<int32_t>(m_block, F::kAddress + 4 * j);
        const int32_t c = Get<int32_t>(m_block, F::kCommand + 4 * j);
        const int32_t k = Get<int32_t>(m_block, F::kAck + 4 * j);
        // Stored values are one above the wanted ones: a command cell of 9 gives command 1, which
        // a stored 2 matches.
        if ((a == 0 || (ok && a == address + 1)) && (c == 0 || c == command + 1) && (k == 0 || k == ack + 1))
            return show;
    }
    return !show;
}
