/*
 * Decides record by record whether the filter block hides it. RecordPasses tests address, command,
 * SPD device and frame conditions in turn, and the first one that hides the record ends the test.
 * The command test carries m_iLastCommand from one record to the next, so records have to be
 * passed in capture order.
 */
#include "apps/mixscope/protocol/modules/smbus/cSMBusFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyFilter.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/params/cProtocolParam.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <QString>

#include <algorithm>

namespace F = SMBusFilterBlock;
using PAParamBlock::Get;

namespace {
constexpr SMBusFamilyFilterLayout kFilterLayout{F::kAddr,     F::kAddrNot,    F::kAddrOn, F::kWrite, F::kRead,
                                          F::kValidPec, F::kInvalidPec, F::kAcked,  F::kNacked};
} // namespace

// The base class receives the block's address before the block is initialised, so the contents are
// set in the body.
cSMBusFilter::cSMBusFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cSMBusFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool cSMBusFilter::RecordPasses(const PAReportRecord *record, int)
{
    const uint8_t *b = m_block;
    if (!b[cProtocolFilter::kOnOffset] || !record)
        return true;
    const uint32_t a = record->m_cells[1].toUInt();
    if (!SMBusFamilyAddressPasses(b, kFilterLayout, a))
        return false;
    if (b[F::kCmdOn]) {
        const QString text = record->m_cells[3].toString();
        int32_t command;
        if (text.size() > 2) {
            // "NAME (0B)": the two digits inside the closing parenthesis.
            command = int32_t(text.right(3).left(2).toUInt(nullptr, 16));
            m_iLastCommand = command;
        } else if (text.isEmpty()) {
            // A segment without a command is judged by the last one taken from a named cell.
            command = m_iLastCommand;
        } else {
            command = int32_t(text.toUInt(nullptr, 16));
        }
        // The clamp to 0 to 8 keeps the loop inside the list, which ends at offset 108, where the
        // count itself begins.
        const int n = std::min(std::max(Get<int32_t>(b, F::kCmdCount), 0), F::kMaxCmds);
        bool listed = false;
        for (int i = 0; i < n && !listed; ++i)
            listed = Get<int32_t>(b, F::kCmds + 4 * i) == command;
        // With 0B listed and the Not word 0, command 0B is hidden; with the Not word set, 0B stays
        // and the others are hidden.
        if (listed != (Get<int32_t>(b, F::kCmdNot) != 0))
            return false;
    }
    if (b[F::kNotSpd]) {
        const cProtocolParam *param = m_pSession ? m_pSession->m_pParam.get() : nullptr;
        const bool eightBit = param && Get<int32_t>(param->Block(), SMBusFamilyParamBlock::kAddrMode) == 1;
        // Keeps the 7-bit addresses 0x50 to 0x5F. An 8-bit A1 is shifted to 0x50 first, and the
        // mask also drops the NAK flag in bit 24.
        if ((((eightBit ? a >> 1 : a)) & 0x70) != 0x50)
            return false;
    }
    return SMBusFamilyFramePasses(b, kFilterLayout, *record, a);
}
