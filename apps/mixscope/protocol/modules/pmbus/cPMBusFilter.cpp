#include "apps/mixscope/protocol/modules/pmbus/cPMBusFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QString>

namespace F = PMBusFilterBlock;
using PAParamBlock::Get;

bool PMBusFamilyRecordPasses(const uint8_t *b, const PAReportRecord *record)
{
    if (!b[cProtocolFilter::kOnOffset] || !record)
        return true;
    const uint32_t a = record->m_cells[1].toUInt();
    if (b[F::kAddrOn]) {
        const bool equal = (a & 0xFF) == Get<uint32_t>(b, F::kAddr);
        if (equal != (Get<int32_t>(b, F::kAddrNot) != 0))
            return false;
    }
    if (b[F::kCmdOn]) {
        const QString text = record->m_cells[4].toString();
        // "NAME (21)": the two digits inside the closing parenthesis; a short text is the number.
        const uint32_t v = text.size() < 3 ? text.toUInt(nullptr, 16) : text.right(4).mid(1, 2).toUInt(nullptr, 16);
        const bool equal = v == Get<uint32_t>(b, F::kCmd);
        if (equal != (Get<int32_t>(b, F::kCmdNot) != 0))
            return false;
    }
    // The PEC cell shows the received byte; a mismatch is marked "PEC" in the Error cell.
    const bool hasPec = !record->m_cells[7].toString().isEmpty();
    const bool pecError = record->m_cells[8].toString() == QLatin1String("PEC");
    if (b[F::kValidPec] && hasPec && !pecError)
        return false;
    if (b[F::kInvalidPec] && pecError)
        return false;
    const bool nacked = (a >> 24) & 1;
    if (b[F::kAcked] && !nacked)
        return false;
    if (b[F::kNacked] && nacked)
        return false;
    const int32_t rw = record->m_cells[2].isValid() ? record->m_cells[2].toInt() : 0;
    if (rw != 0 && (rw == Get<int32_t>(b, F::kWrite) || rw == Get<int32_t>(b, F::kRead)))
        return false;
    return true;
}

cPMBusFilter::cPMBusFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cPMBusFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool cPMBusFilter::RecordPasses(const PAReportRecord *record, int) { return PMBusFamilyRecordPasses(m_block, record); }
