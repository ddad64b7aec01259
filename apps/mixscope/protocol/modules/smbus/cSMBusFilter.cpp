#include "apps/mixscope/protocol/modules/smbus/cSMBusFilter.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/params/cProtocolParam.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <QString>

#include <algorithm>

namespace F = SMBusFilterBlock;
using PAParamBlock::Get;

cSMBusFilter::cSMBusFilter(PAProtocolSession *session) : cProtocolFilter(session, m_block) { ResetBlock(F::kSize); }

bool cSMBusFilter::LoadFilter(const uint8_t *stored) { return LoadFilterOrReset(this, stored, F::kSize); }

bool cSMBusFilter::RecordPasses(const PAReportRecord *record, int)
{
    const uint8_t *b = m_block;
    if (!b[cProtocolFilter::kOnOffset] || !record)
        return true;
    const uint32_t a = record->m_cells[1].toUInt();
    if (b[F::kAddrOn]) {
        const bool equal = (a & 0xFF) == Get<uint32_t>(b, F::kAddr);
        if (equal != (Get<int32_t>(b, F::kAddrNot) != 0))
            return false;
    }
    if (b[F::kCmdOn]) {
        const QString text = record->m_cells[3].toString();
        int32_t command;
        if (text.size() > 2) {
            // "NAME (0B)": the two digits inside the closing parenthesis.
            command = int32_t(text.right(3).left(2).toUInt(nullptr, 16));
            m_iLastCommand = command;
        } else if (text.isEmpty()) {
            command = m_iLastCommand;
        } else {
            command = int32_t(text.toUInt(nullptr, 16));
        }
        const int n = std::min(std::max(Get<int32_t>(b, F::kCmdCount), 0), F::kMaxCmds);
        bool listed = false;
        for (int i = 0; i < n && !listed; ++i)
            listed = Get<int32_t>(b, F::kCmds + 4 * i) == command;
        if (listed != (Get<int32_t>(b, F::kCmdNot) != 0))
            return false;
    }
    if (b[F::kNotSpd]) {
        const cProtocolParam *param = m_pSession ? m_pSession->m_pParam.get() : nullptr;
        const bool eightBit = param && Get<int32_t>(param->Block(), SMBusFamilyParamBlock::kAddrMode) == 1;
        if ((((eightBit ? a >> 1 : a)) & 0x70) != 0x50)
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
