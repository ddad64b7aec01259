/*
 * Decides whether a PMBus or SMBus row is shown, by testing its cells against a filter block that
 * describes what to hide. The address test comes first, then the command, then the frame
 * conditions, and the first one that matches hides the row.
 */
#include "apps/mixscope/protocol/modules/pmbus/cPMBusFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QString>

namespace F = PMBusFilterBlock;
using PAParamBlock::Get;

namespace {
constexpr SMBusFamilyFilterLayout kFilterLayout{F::kAddr,     F::kAddrNot,    F::kAddrOn, F::kWrite, F::kRead,
                                          F::kValidPec, F::kInvalidPec, F::kAcked,  F::kNacked};
} // namespace

bool PMBusFamilyRecordPasses(const uint8_t *b, const PAReportRecord *record)
{
    if (!b[cProtocolFilter::kOnOffset] || !record)
        return true;
    const uint32_t a = record->m_cells[1].toUInt();
    if (!SMBusFamilyAddressPasses(b, kFilterLayout, a))
        return false;
    if (b[F::kCmdOn]) {
        // "READ_VOUT (8B)" gives 0x8B. An empty cell, as in a read frame, gives 0.
        const QString text = record->m_cells[4].toString();
        // "NAME (21)": the two digits inside the closing parenthesis; a short text is the number.
        const uint32_t v = text.size() < 3 ? text.toUInt(nullptr, 16) : text.right(4).mid(1, 2).toUInt(nullptr, 16);
        const bool equal = v == Get<uint32_t>(b, F::kCmd);
        // With command 21 and no NOT, rows of 21 are hidden; with NOT, the others are.
        if (equal != (Get<int32_t>(b, F::kCmdNot) != 0))
            return false;
    }
    return SMBusFamilyFramePasses(b, kFilterLayout, *record, a);
}

// The base gets the address of m_block before its initializer has run, so the defaults are written
// in the body.
cPMBusFilter::cPMBusFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cPMBusFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool cPMBusFilter::RecordPasses(const PAReportRecord *record, int) { return PMBusFamilyRecordPasses(m_block, record); }
