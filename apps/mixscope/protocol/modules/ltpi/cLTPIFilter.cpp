/*
 * Decides which rows of one LTPI table are shown, working on a flat settings block that can be
 * stored and loaded again. Construction and a null load both go through Reset, which checks every
 * item in show-only mode. RecordPasses then turns the text of a record's cell into a bit number
 * and tests that bit in the block's mask.
 */
#include "apps/mixscope/protocol/modules/ltpi/cLTPIFilter.h"

#include "apps/mixscope/protocol/modules/ltpi/LTPIFrameText.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

namespace F = LTPIFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

cLTPIFilter::cLTPIFilter(PAProtocolSession *session, int table) : cProtocolFilter(session, m_block), m_iTable(table)
{
    Reset();
}

void cLTPIFilter::Reset()
{
    ResetBlock(F::kSize);
    Put<int32_t>(m_block, F::kTable, m_iTable);
    m_block[F::kShowOnly] = 1;
    Put<uint32_t>(m_block, F::kTypeMask, 0xFFFFFFFFu);
    Put<uint32_t>(m_block, F::kChannelMask, 0xFFFFFFFFu);
}

bool cLTPIFilter::LoadFilter(const uint8_t *stored)
{
    if (!stored) {
        Reset();
        return true;
    }
    // The leading size word must read 60 before the base class gets the block; a block of another
    // length is refused.
    return Get<int32_t>(stored, 0) == F::kSize && cProtocolFilter::LoadFilter(stored);
}

bool cLTPIFilter::RecordPasses(const PAReportRecord *record, int)
{
    if (!IsEnabled() || !record)
        return true;
    const bool showOnly = m_block[F::kShowOnly] == 1;
    int bit;
    uint32_t mask;
    if (m_iTable == 0) {
        // Direction is tested before the show or hide choice, so hide mode cannot bring back a
        // frame of the wrong direction.
        const int32_t direction = Get<int32_t>(m_block, F::kDirection);
        const int d = record->m_cells[0].toInt();
        if ((direction == 1 && d != 0) || (direction == 2 && d != 1))
            return false;
        const QString frame = record->m_cells[1].toString();
        // A frame text that matches no name keeps the unknown type's bit.
        bit = kLTPIUnknown;
        for (int t = 0; t < kLTPIUnknown; ++t)
            if (frame == LTPIFrameTypeName(t))
                bit = t;
        mask = Get<uint32_t>(m_block, F::kTypeMask);
    } else {
        const QString channel = record->m_cells[0].toString();
        bit = -1;
        for (int c = 0; c < 9; ++c)
            if (channel == LTPIChannelName(c))
                bit = c;
        // A channel outside the nine names has no mask bit, so it passes in both modes.
        if (bit < 0)
            return true;
        mask = Get<uint32_t>(m_block, F::kChannelMask);
    }
    // With mask 0x5 and bit 2, (0x5 >> 2) & 1 is 1: the record passes in show-only mode and is
    // dropped in hide mode.
    const bool checked = (mask >> bit) & 1;
    return checked ? showOnly : !showOnly;
}
