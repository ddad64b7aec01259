/*
 * Decides which MII records pass, using conditions stored in a fixed byte block. Each active
 * condition can only reject, so a record must satisfy them all. Address and type cells are parsed
 * back from their shown text, which ties the tests to the cell order and hexadecimal format.
 */
#include "apps/mixscope/protocol/modules/mii/cMIIFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QByteArray>

#include <algorithm>

namespace F = MIIFilterBlock;
using PAParamBlock::Get;

// The base receives m_block's address before the member is initialised. ResetBlock belongs in the
// body, as the member's zeroing would wipe anything written earlier.
cMIIFilter::cMIIFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cMIIFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

uint64_t cMIIFilter::ShownHex(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char('-'));
    bool ok = false;
    const uint64_t v = digits.toULongLong(&ok, 16);
    return ok ? v : 0;
}

bool cMIIFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!IsEnabled() || !record)
        return true;
    // An inactive condition never rejects. Match word 0 rejects equal records, any other value
    // rejects unequal ones.
    const auto rejects = [this](int on, int match, bool equal) {
        if (!m_block[on])
            return false;
        return Get<uint32_t>(m_block, match) == 0 ? equal : !equal;
    };
    if (rejects(F::kDstOn, F::kDstMatch, ShownHex(record->m_cells[1].toString()) == Get<uint64_t>(m_block, F::kDstAddr)))
        return false;
    if (rejects(F::kSrcOn, F::kSrcMatch, ShownHex(record->m_cells[2].toString()) == Get<uint64_t>(m_block, F::kSrcAddr)))
        return false;
    const uint64_t shownType = ShownHex(record->m_cells[3].toString()) & 0xFFFF;
    if (rejects(F::kTypeOn, F::kTypeMatch, shownType == uint64_t(uint32_t(Get<int32_t>(m_block, F::kEtherType)))))
        return false;
    if (m_block[F::kDataOn]) {
        const QByteArray cell = record->m_cells[4].toByteArray();
        const int n = cell.size();
        // A 9-byte cell gives q = 4: a three-value pattern is compared with cell bytes 1 to 3, and
        // a five-value one can't match. An empty cell gives 0, since -1 / 2 truncates, so nothing
        // matches.
        const int q = (n - 1) / 2;
        const int32_t count = Get<int32_t>(m_block, F::kDataCount);
        const int c = std::min(count, q);
        // A stored count beyond the pattern's room matches nothing.
        bool matches = c > 0 && count <= q && count <= F::kDataMax;
        for (int k = 0; matches && k < c; ++k) {
            const int byte = k + 1 < n ? uint8_t(cell[k + 1]) : 0;
            matches = Get<int32_t>(m_block, F::kDataBytes + 4 * k) == byte;
        }
        if (Get<uint32_t>(m_block, F::kDataMatch) != 0 ? !matches : matches)
            return false;
    }
    const QString dir = record->m_cells[0].toString();
    if (Get<uint32_t>(m_block, F::kWantRx) && dir != QLatin1String("RX"))
        return false;
    if (Get<uint32_t>(m_block, F::kWantTx) && dir != QLatin1String("TX"))
        return false;
    return true;
}
