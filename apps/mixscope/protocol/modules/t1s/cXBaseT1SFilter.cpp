/*
 * Decides whether a record is listed by comparing its cells with the conditions stored in one byte
 * block. Addresses and type are parsed back from their hexadecimal text, so the filter relies on
 * the cell positions and formats that the reader writes. Conditions that are switched on must all
 * hold.
 */
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QStringList>

namespace F = XBaseT1SFilterBlock;
using PAParamBlock::Get;

// Ties the offsets together: eight 4-byte data values end where the negation flag starts, and the
// count ends the block.
static_assert(F::kData + 32 == F::kDataNot && F::kDataCount + 4 == F::kSize);

// The base gets the address of m_block before that member is initialised, so the reset waits for
// the constructor body.
cXBaseT1SFilter::cXBaseT1SFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cXBaseT1SFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

// "01-23-45-67-89-AB" gives 0x0123456789AB. Empty or unreadable text gives 0, so a beacon record
// compares as address 0.
uint64_t cXBaseT1SFilter::AddressValue(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    QString joined;
    for (int i = 0; i < 6 && i < parts.size(); ++i)
        joined += parts[i];
    bool ok = false;
    const uint64_t v = joined.toULongLong(&ok, 16);
    return ok ? v : 0;
}

// A null record or a disabled filter passes.
bool cXBaseT1SFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!m_block[F::kEnabled] || !record)
        return true;
    const auto holds = [](bool equal, int32_t negated) { return negated ? !equal : equal; };
    if (m_block[F::kDestOn]
        && !holds(AddressValue(record->m_cells[0].toString()) == Get<uint64_t>(m_block, F::kDestValue),
                  Get<int32_t>(m_block, F::kDestNot)))
        return false;
    if (m_block[F::kSrcOn]
        && !holds(AddressValue(record->m_cells[1].toString()) == Get<uint64_t>(m_block, F::kSrcValue),
                  Get<int32_t>(m_block, F::kSrcNot)))
        return false;
    if (m_block[F::kTypeOn]) {
        bool ok = false;
        const uint32_t type = record->m_cells[2].toString().toUInt(&ok, 16) & 0xFFFF;
        if (!holds((ok ? type : 0) == Get<uint32_t>(m_block, F::kTypeValue), Get<int32_t>(m_block, F::kTypeNot)))
            return false;
    }
    if (m_block[F::kDataOn]) {
        const QByteArray cell = record->m_cells[7].toByteArray();
        const int h = (cell.size() - 1) / 2;
        const int32_t k = Get<int32_t>(m_block, F::kDataCount);
        const bool negated = Get<int32_t>(m_block, F::kDataNot) != 0;
        // A count outside 1 to 8, or beyond h, matches nothing: the plain condition then rejects
        // the record and the negated one passes it. The limit h also keeps cell[i + 1] inside the
        // cell.
        const bool none = k <= 0 || k > h || k > 8;
        bool same = !none;
        for (int i = 0; same && i < k; ++i)
            same = Get<uint32_t>(m_block, F::kData + 4 * i) == uint8_t(cell[i + 1]);
        if (negated ? !(none || !same) : !same)
            return false;
    }
    return true;
}
