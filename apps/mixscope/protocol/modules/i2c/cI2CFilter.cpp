/*
 * Decides whether a report record stays visible by reading its display cells back and testing them
 * against the stored block. The conditions run in the order address, data pattern, direction,
 * acknowledge, and the first one that describes the record hides it. The cells are those
 * cPAI2C_FWData::EmitRecord fills, so their numbering, the hex address text and its trailing star
 * must stay in step with that method.
 */
#include "apps/mixscope/protocol/modules/i2c/cI2CFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QByteArray>
#include <QString>

#include <algorithm>

namespace F = I2CFilterBlock;
using PAParamBlock::Get;

// The base receives the address of m_block before that member is initialised, so the block can
// only be filled here in the body.
cI2CFilter::cI2CFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cI2CFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool cI2CFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!IsEnabled() || !record)
        return true;
    QString text = record->m_cells[1].toString();
    const bool nacked = text.endsWith(QLatin1Char('*'));
    if (nacked)
        text.chop(1);
    const uint32_t a = text.toUInt(nullptr, 16);
    // The record itself tells whether its address was shown as a 10-bit one: three digits.
    const bool tenBit = text.size() == 3;

    if (m_block[F::kAddr10On] && tenBit) {
        const bool equal = (a & 0x3FF) == Get<uint32_t>(m_block, F::kAddr10);
        // Without the inversion a match hides the record; with it everything except a match is
        // hidden.
        if (equal != (Get<int32_t>(m_block, F::kAddr10Not) != 0))
            return false;
    } else if (m_block[F::kAddr7On]) {
        const bool equal = (a & 0xFF) == Get<uint32_t>(m_block, F::kAddr7);
        if (equal != (Get<int32_t>(m_block, F::kAddr7Not) != 0))
            return false;
    }

    if (m_block[F::kDataOn]) {
        const QByteArray cell = record->m_cells[3].toByteArray();
        // The cell is one leading byte, then two equal runs of n bytes: 7 bytes give n = 3.
        const int n = cell.size() > 1 ? (cell.size() - 1) / 2 : 0;
        // A stored count outside the pattern's room reads no further than its eight entries.
        const int count = std::clamp(Get<int32_t>(m_block, F::kPatternCount), 0, F::kPatternRoom);
        const int k = std::min(count, n);
        const bool inverted = Get<int32_t>(m_block, F::kDataNot) != 0;
        // A frame shorter than the pattern cannot match: inverted it is hidden, otherwise it is
        // shown at once and the conditions below are not consulted.
        if (k <= 0 || count > n) {
            if (!inverted)
                return true;
            return false;
        }
        bool equal = true;
        for (int i = 0; i < k; ++i)
            if (uint8_t(cell.at(1 + i)) != uint8_t(Get<uint32_t>(m_block, F::kPattern + 4 * i)))
                equal = false;
        if (equal != inverted)
            return false;
    }

    const int32_t rw = record->m_cells[2].isValid() ? record->m_cells[2].toInt() : 0;
    // The fields hold the direction value to hide, 3 or 2, and not a flag.
    if (rw == Get<int32_t>(m_block, F::kWrite) || rw == Get<int32_t>(m_block, F::kRead))
        return false;
    if (Get<int32_t>(m_block, F::kAcked) != 0 && !nacked)
        return false;
    if (Get<int32_t>(m_block, F::kNacked) != 0 && nacked)
        return false;
    return true;
}
