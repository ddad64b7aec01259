/*
 * Decides which SPI records stay visible. A hidden lane is rejected first, and a lane without
 * patterns then passes. Otherwise one matching byte anywhere in the data hides the record, or,
 * with the lane's "Not" set, is what keeps it.
 */
#include "apps/mixscope/protocol/modules/spi/cSPIFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <algorithm>

namespace B = PAParamBlock;
namespace F = SPIFilterBlock;

cSPIFilter::cSPIFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cSPIFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool cSPIFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!IsEnabled() || !record)
        return true;
    const int lane = record->m_cells[0].toInt() ? 1 : 0;
    const int32_t hide = B::Get<int32_t>(m_block, F::kHide);
    if ((hide == 1 && lane == 0) || (hide == 2 && lane == 1))
        return false;
    if (!m_block[F::Test(lane)])
        return true;
    const bool invert = m_block[F::Not(lane)] != 0;
    // A stored count outside the block is read at the block's end.
    const int n = std::clamp(B::Get<int32_t>(m_block, F::Count(lane)), 0, F::kMaxPatterns);
    const QByteArray cell = record->m_cells[1].toByteArray();
    bool matched = false;
    // Byte 0 of the cell is not compared. With pattern 12h, data 12 34 is hidden and 56 stays;
    // with "Not" it is the reverse, and a record without data is hidden.
    for (int i = 1; i < cell.size() && !matched; ++i) {
        const int32_t byte = uint8_t(cell.at(i));
        for (int k = 0; k < n; ++k)
            if (B::Get<int32_t>(m_block, F::Patterns(lane) + 4 * k) == byte) {
                if (!invert)
                    return false;
                matched = true;
                break;
            }
    }
    return !(invert && !matched);
}
