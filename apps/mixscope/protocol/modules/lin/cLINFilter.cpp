#include "apps/mixscope/protocol/modules/lin/cLINFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QByteArray>

namespace F = LINFilterBlock;
using PAParamBlock::Get;

namespace {

// Two upper-case hexadecimal digits of the identifier cell ("3C (7C)"); -1 when they are not.
int linCellHex(const QString &text, int at)
{
    int value = 0;
    for (int i = at; i < at + 2; ++i) {
        const ushort c = text.at(i).unicode();
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return -1;
        value = value * 16 + d;
    }
    return value;
}

} // namespace

cLINFilter::cLINFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cLINFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool cLINFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!IsEnabled() || !record)
        return true;
    if (m_block[F::kIdOn] || m_block[F::kPidOn]) {
        const QString text = record->m_cells[0].toString();
        // Error records have no identifier: shown whatever else the filter says.
        if (text.size() < 7)
            return true;
        if (m_block[F::kIdOn] && linCellHex(text, 0) == Get<int32_t>(m_block, F::kId))
            return false;
        if (m_block[F::kPidOn] && linCellHex(text, 4) == Get<int32_t>(m_block, F::kPid))
            return false;
    }
    if (m_block[F::kDataOn]) {
        const QByteArray cell = record->m_cells[1].toByteArray();
        const int32_t value = Get<int32_t>(m_block, F::kData);
        for (int i = 1; i < cell.size(); ++i)
            if (int32_t(uint8_t(cell.at(i))) == value)
                return false;
    }
    return true;
}
