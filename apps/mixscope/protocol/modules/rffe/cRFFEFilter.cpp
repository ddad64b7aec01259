/*
 * Decides whether a decoded record stays visible, working straight from the raw bytes of one block
 * whose address the base class also holds. The constructor resets that block, LoadFilter replaces
 * or resets it, and RecordPasses reads it afresh on each call, so edits made through Block() count
 * from the next record on.
 */
#include "apps/mixscope/protocol/modules/rffe/cRFFEFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <algorithm>

namespace F = RFFEFilterBlock;
using PAParamBlock::Get;

static_assert(F::kSlave == F::kCount + 4 && F::kCommand == F::kSlave + 4 * F::kMaxConditions);
static_assert(F::kCommand + 4 * F::kMaxConditions == F::kSize && F::kSize == 112);

cRFFEFilter::cRFFEFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cRFFEFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

int cRFFEFilter::SlaveValueOf(const QString &text)
{
    if (!text.contains(QLatin1Char(')')) || text.size() < 2)
        return 0;
    bool ok = false;
    // Reads the second character from the end as a hex digit, so a text ending in "(B)" gives 11.
    const int v = text.mid(text.size() - 2, 1).toInt(&ok, 16);
    return ok ? v : 0;
}

bool cRFFEFilter::RecordPasses(const PAReportRecord *record, int)
{
    const int32_t count = Get<int32_t>(m_block, F::kCount);
    if (!IsEnabled() || !record || count <= 0)
        return true;
    const int slave = SlaveValueOf(record->m_cells[0].toString());
    const QVariant &typeCell = record->m_cells[1];
    const int type = typeCell.isValid() ? typeCell.toInt() : 0;
    bool matched = false;
    for (int i = 0; i < std::min<int32_t>(count, F::kMaxConditions) && !matched; ++i) {
        const int32_t s = Get<int32_t>(m_block, F::kSlave + 4 * i);
        const int32_t c = Get<int32_t>(m_block, F::kCommand + 4 * i);
        // Stored slaves are one higher than the address, which frees 0 for "any": a stored 6
        // matches slave 5. A record with empty cells has slave 0 and type 0 here, so a stored 1
        // matches it too.
        matched = (s == 0 || s == slave + 1) && (c == 0 || c == type);
    }
    const bool show = m_block[F::kMode] == 1;
    return matched ? show : !show;
}
