/*
 * Decides whether a record stays visible, from the criteria in a block that CANFilterWidget fills.
 * RecordPasses tests identifier ranges, frame format, length and error in turn; the first match
 * hides the record, and a filter that is off lets it pass.
 */
#include "apps/mixscope/protocol/modules/can/cCANFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

namespace F = CANFilterBlock;
using PAParamBlock::Get;

// The two limits of an array are reached with 4 * r, so each array needs its full 8 bytes.
static_assert(F::kIdHigh == F::kIdLow + 8 && F::kFormatMask == F::kIdHigh + 8 && F::kHideErrors + 4 == F::kSize);

namespace {

// Whether a value is hidden by a range: inside it, or with "Not" outside it.
bool hiddenBy(int64_t v, int32_t low, int32_t high, bool negated)
{
    const bool inside = v >= low && v <= high;
    return negated ? !inside : inside;
}

} // namespace

// m_block is initialised after the base class, so its reset has to wait for the body.
cCANFilter::cCANFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cCANFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool cCANFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (Get<int32_t>(m_block, F::kEnabled) == 0 || !record)
        return true;
    // A missing identifier counts as 0, so a range that starts at 0 hides such a record.
    const int64_t id = record->m_cells[1].isValid() ? record->m_cells[1].toLongLong() : 0;
    for (int r = 0; r < 2; ++r)
        if (m_block[F::kIdActive + r]
            && hiddenBy(id, Get<int32_t>(m_block, F::kIdLow + 4 * r), Get<int32_t>(m_block, F::kIdHigh + 4 * r),
                        m_block[F::kIdNot + r] != 0))
            return false;
    const int32_t mask = Get<int32_t>(m_block, F::kFormatMask);
    // The mask does not touch kinds 4 and 5, the overload and error frames.
    if (mask != 0) {
        const int kind = record->m_cells[0].toInt();
        if ((mask & 1) && (kind == 0 || kind == 2))
            return false;
        if ((mask & 2) && (kind == 1 || kind == 3))
            return false;
    }
    if (m_block[F::kLenActive]) {
        const int64_t length = record->m_cells[2].isValid() ? record->m_cells[2].toLongLong() : 0;
        if (hiddenBy(length, Get<int32_t>(m_block, F::kLenLow), Get<int32_t>(m_block, F::kLenHigh),
                     m_block[F::kLenNot] != 0))
            return false;
    }
    if (m_block[F::kHideErrors] && !record->m_cells[6].toString().isEmpty())
        return false;
    return true;
}
